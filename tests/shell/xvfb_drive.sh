#!/usr/bin/env bash
# The real program under Xvfb, driven by synthetic mouse clicks and keys (xdotool): from
# the title screen to a drive of the first line and train, then a screenshot of the
# screen, which must show the cab view and not a black or empty window.
#   xvfb_drive.sh PROGRAM DEMO_DATA_FOLDER WORK_FOLDER
set -euo pipefail
program=$1 data=$2 work=$3

rm -rf "$work" && mkdir -p "$work/program"
# The program is installed into a folder of the data files (linked, not copied), as
# scripts/run installs it into the demo data folder.
for entry in "$data"/*; do ln -s "$(realpath "$entry")" "$work/program/"; done
cp "$program" "$work/program/kestro"

# A display of its own: Xvfb picks a free number and tells it (xvfb-run -a can pick the
# number of a server another test is starting at the same moment).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$! pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

shot=$work/drive.png
# Its own settings, and the working directory elsewhere: files come from the program's folder.
# The X11 platform, whatever the test run chose for the offscreen tests.
export KESTRO_SETTINGS_FILE=$work/settings.ini ALSOFT_DRIVERS=null QT_QPA_PLATFORM=xcb
cd /
"$work/program/kestro" >"$work/kestro.log" 2>&1 &
pid=$!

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

# Why the program is not there: its output, and its exit status when it has ended.
report() {
  say "$1"
  cat "$work/kestro.log"
  if ! kill -0 $pid 2>/dev/null; then
    status=0
    wait $pid || status=$?
    say "the program ended with status $status"
  fi
  exit 1
}

title=$(visible_window = 300) || report "no title screen"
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
[ -n "$drive" ] || report "no driving window"
say "driving window $drive"

# Without a window manager the keys go to the window under the pointer.
xdotool mousemove --window "$drive" 400 300
sleep 0.5
xdotool key f
for _ in $(seq 9); do xdotool key z; sleep 0.1; done
sleep 4
ffmpeg -hide_banner -loglevel error -y -f x11grab -video_size 1280x1024 -i "$DISPLAY" \
  -frames:v 1 "$shot"
kill -0 $pid 2>/dev/null || report "the program ended during the drive"

# Lit pixels and grey levels of the screenshot: a black or empty window has neither.
ffmpeg -hide_banner -loglevel error -i "$shot" -f rawvideo -pix_fmt gray - | python3 -c '
import sys
pixels = sys.stdin.buffer.read()
lit = sum(1 for p in pixels if p > 32) / max(len(pixels), 1)
levels = len(set(pixels))
print(f"screenshot: {lit:.0%} lit, {levels} grey levels")
sys.exit(0 if lit > 0.15 and levels > 32 else 1)'
