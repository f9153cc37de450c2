#!/usr/bin/env bash
# The real program under Xvfb, driven by synthetic mouse clicks and keys (xdotool): from
# the title screen to a drive of the first line and train, then a screenshot of the
# screen, which must show the cab view and not a black or empty window.
#   xvfb_drive.sh PROGRAM DEMO_DATA_FOLDER WORK_FOLDER
set -euo pipefail
program=$1 data=$2 work=$3

if [ -z "${XVFB_DRIVE_INSIDE:-}" ]; then
  rm -rf "$work" && mkdir -p "$work/program"
  # The program is installed into a folder of the data files (linked, not copied), as
  # scripts/run installs it into the demo data folder.
  for entry in "$data"/*; do ln -s "$(realpath "$entry")" "$work/program/"; done
  cp "$program" "$work/program/kestro"
  export XVFB_DRIVE_INSIDE=1
  # Bounded as a whole: a stuck X call ends the test rather than hanging it.
  exec timeout 200 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

shot=$work/drive.png
# Its own settings, and the working directory elsewhere: files come from the program's folder.
export KESTRO_SETTINGS_FILE=$work/settings.ini ALSOFT_DRIVERS=null
cd /
"$work/program/kestro" >"$work/kestro.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

say() { echo "$(date +%T.%N | cut -c1-12) $*"; }
# Waits up to TENTHS tenths of a second for a visible window whose caption is (MODE =),
# or is not (MODE !), the title screen's.
visible_window() {
  local mode=$1 tenths=$2
  for _ in $(seq "$tenths"); do
    found=$(xdotool search --onlyvisible --name "." 2>/dev/null | while read -r w; do
      name=$(xdotool getwindowname "$w" 2>/dev/null || true)
      if [ "$mode" = "!" ]; then
        [ -n "$name" ] && [ "$name" != "鉄道運転シミュレータ" ] && echo "$w"
      else
        [ "$name" = "鉄道運転シミュレータ" ] && echo "$w"
      fi
    done | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    kill -0 $pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

title=$(visible_window = 300) || { say "no title screen"; cat "$work/kestro.log"; exit 1; }
say "title screen $title"
# The opening movie, the title picture, then the menu, whose buttons appear one by one;
# line1 and train1 are clicked until the driving window shows, however slow the machine.
xdotool mousemove --window "$title" 400 300 click 1
sleep 0.5
xdotool mousemove --window "$title" 400 300 click 1
drive=
for _ in $(seq 30); do
  sleep 1
  xdotool mousemove --window "$title" 150 128 click 1 2>/dev/null || true  # line1
  sleep 0.3
  xdotool mousemove --window "$title" 520 168 click 1 2>/dev/null || true  # train1
  # The driving window takes the line's name as its caption once the drive is loaded.
  drive=$(visible_window "!" 20) && break
done
[ -n "$drive" ] || { say "no driving window"; cat "$work/kestro.log"; exit 1; }
say "driving window $drive"

# Without a window manager the keys go to the window under the pointer.
xdotool mousemove --window "$drive" 400 300
sleep 0.5
xdotool key f
for _ in $(seq 9); do xdotool key z; sleep 0.1; done
sleep 4
ffmpeg -hide_banner -loglevel error -y -f x11grab -video_size 1280x1024 -i "$DISPLAY" \
  -frames:v 1 "$shot"
kill -0 $pid || { echo "the program ended"; cat "$work/kestro.log"; exit 1; }

# Lit pixels and grey levels of the screenshot: a black or empty window has neither.
ffmpeg -hide_banner -loglevel error -i "$shot" -f rawvideo -pix_fmt gray - | python3 -c '
import sys
pixels = sys.stdin.buffer.read()
lit = sum(1 for p in pixels if p > 32) / max(len(pixels), 1)
levels = len(set(pixels))
print(f"screenshot: {lit:.0%} lit, {levels} grey levels")
sys.exit(0 if lit > 0.15 and levels > 32 else 1)'
