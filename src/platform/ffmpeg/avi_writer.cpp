/*
 * Encodes RGB pictures as MPEG-4 video in an AVI file through FFmpeg. The constructor opens the
 * encoder, the file and the colour converter and writes the header; writeFrame converts one
 * picture, sends it to the encoder and writes whatever packets are ready; finish flushes the
 * encoder and completes the file. They all work on one Impl, whose fail throws a runtime_error
 * with the path in front.
 */
#include "platform/ffmpeg/avi_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>
#include <string>

namespace kestro {

// The FFmpeg handles start null, so release can run however far the constructor got.
struct AviWriter::Impl {
  std::string path;
  Options options;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  // Frame number in units of 1/framesPerSecond: at 25 frames a second, 50 stands at 2 s.
  std::int64_t nextPts = 0;
  bool finished = false;

  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(path + ": " + why);
  }

  // One frame sent may yield no packet or several, so this reads until the encoder wants more
  // input (EAGAIN) or is flushed (EOF).
  void drain() {
    while (true) {
      const int got = avcodec_receive_packet(codec, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
        return;
      if (got < 0)
        fail("the video encoder failed");
      // The muxer may have replaced the stream's time base while writing the header, so the
      // encoder's timestamps are converted.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0)
        fail("cannot write a video frame");
    }
  }

  void release() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format) {
      // The file handle hangs on the format context and must be closed before that is freed.
      if (format->pb)
        avio_closep(&format->pb);
      avformat_free_context(format);
      format = nullptr;
    }
  }
};

AviWriter::AviWriter(const std::filesystem::path& path, const Options& options)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.path = path.string();
  m.options = options;
  try {
    // YUV 4:2:0 halves the colour planes both ways: 640 x 480 has 320 x 240 colour samples.
    if (options.width <= 0 || options.height <= 0 || options.width % 2 || options.height % 2)
      m.fail("the frame size must be even and positive");
    if (avformat_alloc_output_context2(&m.format, nullptr, "avi", m.path.c_str()) < 0)
      m.fail("no AVI writer");
    m.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder)
      m.fail("no MPEG-4 encoder");
    m.stream = avformat_new_stream(m.format, nullptr);
    m.codec = avcodec_alloc_context3(encoder);
    if (!m.stream || !m.codec)
      m.fail("out of memory");
    m.codec->width = options.width;
    m.codec->height = options.height;
    m.codec->time_base = AVRational{1, options.framesPerSecond};
    m.codec->framerate = AVRational{options.framesPerSecond, 1};
    m.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    m.codec->gop_size = options.keyFrameInterval;
    m.codec->max_b_frames = 0;
    m.codec->thread_count = 1;
    m.codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    m.codec->global_quality = FF_QP2LAMBDA * options.quantiser;
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER)
      m.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m.codec, encoder, nullptr) < 0)
      m.fail("cannot open the MPEG-4 encoder");
    if (avcodec_parameters_from_context(m.stream->codecpar, m.codec) < 0)
      m.fail("cannot set the stream parameters");
    m.stream->time_base = m.codec->time_base;
    if (avio_open(&m.format->pb, m.path.c_str(), AVIO_FLAG_WRITE) < 0)
      m.fail("cannot create the file");
    if (avformat_write_header(m.format, nullptr) < 0)
      m.fail("cannot write the AVI header");

    m.frame = av_frame_alloc();
    m.packet = av_packet_alloc();
    if (!m.frame || !m.packet)
      m.fail("out of memory");
    m.frame->format = m.codec->pix_fmt;
    m.frame->width = options.width;
    m.frame->height = options.height;
    if (av_frame_get_buffer(m.frame, 0) < 0)
      m.fail("out of memory");
    m.scaler = sws_getContext(options.width, options.height, AV_PIX_FMT_RGB24, options.width,
                              options.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_BITEXACT,
                              nullptr, nullptr, nullptr);
    if (!m.scaler)
      m.fail("no RGB to YUV conversion");
  } catch (...) {
    // The destructor does not run when the constructor throws, so the handles are freed here.
    m.release();
    throw;
  }
}

AviWriter::~AviWriter() {
  try {
    finish();
  } catch (...) {
    // A destructor cannot report; finish() called explicitly reports the fault.
  }
  impl_->release();
}

void AviWriter::writeFrame(std::span<const std::uint8_t> rgb) {
  Impl& m = *impl_;
  const auto expected =
      static_cast<std::size_t>(m.options.width) * static_cast<std::size_t>(m.options.height) * 3;
  // sws_scale gets only a pointer and a stride, so the length must match exactly: 640 x 480 needs
  // 921600 bytes.
  if (m.finished || rgb.size() != expected)
    m.fail("a frame of the wrong size or after the end");
  // The encoder may still hold a reference to the last picture's buffer; the frame then gets a
  // buffer of its own.
  if (av_frame_make_writable(m.frame) < 0)
    m.fail("out of memory");
  const std::uint8_t* source[1] = {rgb.data()};
  const int stride[1] = {3 * m.options.width};
  sws_scale(m.scaler, source, stride, 0, m.options.height, m.frame->data, m.frame->linesize);
  m.frame->pts = m.nextPts++;
  // The fixed quantiser is taken per frame.
  m.frame->quality = m.codec->global_quality;
  if (avcodec_send_frame(m.codec, m.frame) < 0)
    m.fail("the video encoder refused a frame");
  m.drain();
}

void AviWriter::finish() {
  Impl& m = *impl_;
  if (m.finished || !m.format)
    return;
  // Set before flushing, so that after a failure below the destructor does not try again.
  m.finished = true;
  // A null frame tells the encoder that no more will come; drain then reads the delayed packets up
  // to EOF.
  avcodec_send_frame(m.codec, nullptr);
  m.drain();
  if (av_write_trailer(m.format) < 0)
    m.fail("cannot write the AVI index");
}

int AviWriter::framesWritten() const {
  return static_cast<int>(impl_->nextPts);
}

}  // namespace kestro
