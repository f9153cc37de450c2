/*
 * Decodes the best video stream of a file once from start to end, counting its pictures and, if
 * asked, converting each to 32-bit RGB. open must succeed first: it sets up the demuxer, decoder,
 * packet and frame, which State owns. decodeAll then moves packets from demuxer to decoder and
 * takes frames out until the decoder is drained, without ever seeking.
 */
#include "platform/ffmpeg/plain_video_decode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>

#include <cstdint>
}

namespace kestro {

struct PlainVideoDecode::State {
  // The FFmpeg free functions accept null, so a State left half built by a failed open is released
  // the same way.
  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  // Converts frame into picture at the frame's own size.
  bool convert(Picture& picture) {
    // Made once: sws_getCachedContext would make it anew for every frame of a full-range
    // (MJPEG) format, which it stores as another.
    if (!scaler) {
      scaler = sws_getContext(
          frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
          frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    }
    if (!scaler)
      return false;
    picture.width = frame->width;
    picture.height = frame->height;
    picture.pixels.resize(static_cast<std::size_t>(frame->width) *
                          static_cast<std::size_t>(frame->height));
    std::uint8_t* const rows[4] = {reinterpret_cast<std::uint8_t*>(picture.pixels.data()), nullptr,
                                   nullptr, nullptr};
    // Rows are packed without padding: an 800 pixel wide frame has rows of 3200 bytes, matching
    // the width x height pixels allocated above.
    const int rowBytes[4] = {frame->width * 4, 0, 0, 0};
    return sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, rows, rowBytes) > 0;
  }

  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
};

PlainVideoDecode::PlainVideoDecode() = default;
PlainVideoDecode::~PlainVideoDecode() = default;

bool PlainVideoDecode::open(const std::filesystem::path& file, int threads) {
  // Replacing the state closes a file opened before.
  state_ = std::make_unique<State>();
  State& s = *state_;
  if (avformat_open_input(&s.format, file.string().c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(s.format, nullptr) < 0)
    return false;
  const AVCodec* decoder = nullptr;
  s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s.stream < 0 || !decoder)
    return false;
  s.codec = avcodec_alloc_context3(decoder);
  if (!s.codec || avcodec_parameters_to_context(s.codec, s.format->streams[s.stream]->codecpar) < 0)
    return false;
  // Takes effect only if set before avcodec_open2; 0 lets FFmpeg choose the number.
  s.codec->thread_count = threads;
  s.packet = av_packet_alloc();
  s.frame = av_frame_alloc();
  return s.packet && s.frame && avcodec_open2(s.codec, decoder, nullptr) >= 0;
}

// Each picture overwrites the one before in into, so the last one remains. After a run to the end,
// another call gives 0 until open is called again.
int PlainVideoDecode::decodeAll(Picture* into) {
  if (!state_ || !state_->frame)
    return 0;
  State& s = *state_;
  int pictures = 0;
  bool ended = false;
  for (;;) {
    const int received = avcodec_receive_frame(s.codec, s.frame);
    if (received == 0) {
      ++pictures;
      if (into && !s.convert(*into))
        return pictures;
      av_frame_unref(s.frame);
      continue;
    }
    // EAGAIN asks for more input; any other code, the end or an error, stops the loop. Once the
    // end was signalled there is no more input to give.
    if (received != AVERROR(EAGAIN) || ended)
      return pictures;
    const int read = av_read_frame(s.format, s.packet);
    // A read error counts as the end of the file too.
    if (read < 0) {
      avcodec_send_packet(s.codec, nullptr);  // the end: the decoder gives what it holds
      ended = true;
    } else {
      // The decoder has just run out of pictures, so it has room for this packet.
      if (s.packet->stream_index == s.stream)
        avcodec_send_packet(s.codec, s.packet);
      av_packet_unref(s.packet);
    }
  }
}

}  // namespace kestro
