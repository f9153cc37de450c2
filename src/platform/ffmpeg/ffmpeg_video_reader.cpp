#include "platform/ffmpeg/ffmpeg_video_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/ffmpeg/av_frame_ptr.h"
#include "platform/ffmpeg/decoded_frame_cache.h"
#include "platform/ffmpeg/frame_index.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace kestro {
namespace {

// Frames kept of a video whose every frame is a picture of its own.
constexpr std::size_t kIntraFramesKept = 8;
// A frame without a picture shows the nearest one before it within this many frames.
constexpr int kPictureBeforeReach = 64;

struct FormatCloser {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFreer {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

// The decoded frames: a seek to the key frame at or before the frame asked for, then
// decoding forward, every frame on the way kept in the cache. Frame numbers are the
// frame's place in display order: its timestamp in frames from the first frame's.
class FfmpegVideoReader final : public VideoReader {
 public:
  explicit FfmpegVideoReader(const FfmpegVideoReaderOptions& options)
      : options_(options), cache_(options.cacheBytes) {}
  ~FfmpegVideoReader() override { close(); }

  bool open(const std::filesystem::path& file) override;
  int frameCount() const override { return format_ ? frameCount_ : -1; }
  bool readFrame(int index, Picture& picture) override;
  void close() override;

 private:
  // Frame number of a timestamp of the stream.
  int frameOfTimestamp(std::int64_t timestamp) const;
  // Decodes until frame target is in the cache or the data ends.
  // backwards: the frame before target was asked for last.
  void decodeUpTo(int target, bool backwards);
  // Timestamp of the next key frame after index entry keyEntry; INT64_MAX if none.
  std::int64_t nextKeyTimestamp(int keyEntry) const;
  // An index without key frames learns them from the decoder's key pictures.
  void noteKeyFrame(const AVFrame& frame);
  // Index entry of the last key frame at or before frame; -1 if none.
  int keyEntryAtOrBefore(int frame) const;
  // Decodes on from where the decoder stands until frame target or the end of the data;
  // returns the number of the first frame it gave (INT_MAX if none).
  int decodeForward(int target);
  bool seekTo(int keyEntry);
  // Sends packets until the decoder gives a frame; false at the end of the data.
  bool receiveNext(AVFrame& frame);
  void keep(const AVFrame& frame, int target);
  bool prepareScaler(const AVFrame& frame, int width, int height);
  bool deliver(const AVFrame& frame, Picture& picture);
  // The frame shown for a frame without a picture of its own; null if none is near.
  const AVFrame* pictureBefore(int index);

  FfmpegVideoReaderOptions options_;
  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> codec_;
  std::unique_ptr<AVPacket, PacketFreer> packet_;
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  AvFramePtr received_;
  // The frame last delivered: what an index outside the video shows again.
  AvFramePtr shown_;
  DecodedFrameCache cache_;
  FrameIndex index_;
  // Entry of the frame index for each frame number; -1 for numbers without an entry.
  std::vector<int> entryOfFrame_;
  int streamIndex_ = -1;
  int frameCount_ = 0;
  std::int64_t firstTimestamp_ = 0;
  AVRational frameDuration_{1, 1};  // in the stream's time base
  // Decoder output runs this many frames behind the timestamps it carries (B-frame
  // reordering), measured on the first frame.
  int timestampLead_ = 0;
  // Where the decoder stands: the number of the last frame it gave since the last seek,
  // or -1 when it must be sought before use.
  int decoderFrame_ = -1;
  // The last frame the decoder gave since the last seek; -1 before the first.
  int lastGiven_ = -1;
  // Frames the decoder went past without giving a picture for them (a damaged stretch, a
  // dropped frame): decoding them again gives nothing new, so they show the frame before
  // at once instead of decoding the stretch again for each of them.
  std::vector<bool> withoutPicture_;
  bool drained_ = false;
  // Packets from this timestamp on are not sent: the decoder is drained there instead.
  std::int64_t drainAt_ = std::numeric_limits<std::int64_t>::max();
  int lastAsked_ = -1;             // the frame readFrame was asked for last
  bool keyFramesUnknown_ = false;  // the index flags no key frame at all
  // Every frame of the codec is a picture of its own (MJPEG, raw video): decoding may
  // start at any frame, and a frame that gives no picture there has none.
  bool intraOnly_ = false;
  // The converter to the delivered pictures, made for one source and picture size.
  struct ScalerShape {
    int width = 0;
    int height = 0;
    int format = -1;
    int outWidth = 0;
    int outHeight = 0;
    bool operator==(const ScalerShape&) const = default;
  };
  ScalerShape scalerShape_;
};

bool FfmpegVideoReader::open(const std::filesystem::path& file) {
  close();
  AVFormatContext* rawFormat = nullptr;
  if (avformat_open_input(&rawFormat, file.string().c_str(), nullptr, nullptr) < 0)
    return false;
  std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
  if (avformat_find_stream_info(format.get(), nullptr) < 0)
    return false;
  int stream = -1;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const bool video = format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    if (video && stream < 0)
      stream = static_cast<int>(i);
    else
      format->streams[i]->discard = AVDISCARD_ALL;  // the audio is not played from here
  }
  if (stream < 0)
    return false;
  AVStream& videoStream = *format->streams[stream];
  const AVCodec* decoder = avcodec_find_decoder(videoStream.codecpar->codec_id);
  if (!decoder)
    return false;
  std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), videoStream.codecpar) < 0)
    return false;
  codec->thread_count = options_.threads;
  codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
    return false;
  packet_.reset(av_packet_alloc());
  received_.reset(av_frame_alloc());
  if (!packet_ || !received_)
    return false;

  index_ = buildFrameIndex(*format, stream);
  streamIndex_ = stream;
  format_ = std::move(format);
  codec_ = std::move(codec);

  // One frame lasts 1 / frame rate; AVI stores the rate as the time base itself.
  AVRational rate = videoStream.avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0)
    rate = videoStream.r_frame_rate;
  if (rate.num <= 0 || rate.den <= 0)
    rate = av_inv_q(videoStream.time_base);
  frameDuration_ = av_div_q(av_inv_q(rate), videoStream.time_base);
  if (frameDuration_.num <= 0 || frameDuration_.den <= 0)
    frameDuration_ = {1, 1};
  firstTimestamp_ = index_.entries.empty() ? 0 : index_.entries.front().timestamp;

  frameCount_ = 0;
  entryOfFrame_.clear();
  if (!index_.entries.empty()) {
    const int last = frameOfTimestamp(index_.entries.back().timestamp);
    // A wild timestamp cannot make the table larger than one slot per entry and gap.
    const int bound = static_cast<int>(std::min<std::size_t>(
        index_.entries.size() * 64, static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)));
    frameCount_ = std::clamp(last + 1, 0, bound);
    entryOfFrame_.assign(static_cast<std::size_t>(frameCount_), -1);
    for (std::size_t i = 0; i < index_.entries.size(); ++i) {
      const int frame = frameOfTimestamp(index_.entries[i].timestamp);
      if (frame >= 0 && frame < frameCount_)
        entryOfFrame_[static_cast<std::size_t>(frame)] = static_cast<int>(i);
    }
  }

  withoutPicture_.assign(static_cast<std::size_t>(frameCount_), false);
  keyFramesUnknown_ = std::none_of(index_.entries.begin(), index_.entries.end(),
                                   [](const FrameIndexEntry& entry) { return entry.keyFrame; });
  // With a codec whose every frame is a picture of its own (MJPEG, raw video), a frame
  // kept saves one decode of one packet, not a run from a key frame. Filling the whole
  // bound costs more than that: every frame of it is fresh memory the system must map
  // and clear (measured about 0.4 ms per 640 x 480 frame, over half of decoding an MJPEG
  // one), so only a short step back is kept. Key flags of the file are not enough: an AVI without
  // index flags every frame of any codec as a key frame.
  const AVCodecDescriptor* codecKind = avcodec_descriptor_get(videoStream.codecpar->codec_id);
  intraOnly_ = codecKind && (codecKind->props & AV_CODEC_PROP_INTRA_ONLY);
  cache_.setFrameLimit(intraOnly_ ? kIntraFramesKept : std::numeric_limits<std::size_t>::max());

  // The first frame gives the decoder's timestamp lead and checks that it decodes at all.
  timestampLead_ = 0;
  decoderFrame_ = -1;
  if (frameCount_ > 0 && seekTo(0) && receiveNext(*received_)) {
    const std::int64_t timestamp = received_->best_effort_timestamp;
    if (timestamp != AV_NOPTS_VALUE)
      timestampLead_ = std::max(0, frameOfTimestamp(timestamp));
    decoderFrame_ = 0;
    keep(*received_, 0);
    shown_.reset(av_frame_clone(received_.get()));
    av_frame_unref(received_.get());
  }
  return true;
}

void FfmpegVideoReader::close() {
  cache_.clear();
  shown_.reset();
  scaler_.reset();
  codec_.reset();
  format_.reset();
  packet_.reset();
  received_.reset();
  index_ = {};
  entryOfFrame_.clear();
  withoutPicture_.clear();
  streamIndex_ = -1;
  frameCount_ = 0;
  decoderFrame_ = -1;
  lastGiven_ = -1;
  drained_ = false;
}

int FfmpegVideoReader::frameOfTimestamp(std::int64_t timestamp) const {
  const std::int64_t frames =
      av_rescale_q_rnd(timestamp - firstTimestamp_, {1, 1}, frameDuration_,
                       static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
  return static_cast<int>(std::clamp<std::int64_t>(frames, std::numeric_limits<int>::min() / 2,
                                                   std::numeric_limits<int>::max() / 2));
}

bool FfmpegVideoReader::seekTo(int keyEntry) {
  decoderFrame_ = -1;
  lastGiven_ = -1;
  drained_ = false;
  drainAt_ = std::numeric_limits<std::int64_t>::max();
  avcodec_flush_buffers(codec_.get());
  const std::int64_t timestamp = index_.entries[static_cast<std::size_t>(keyEntry)].timestamp;
  // The entry itself, also one the demuxer's own index does not flag as a key frame
  // (intra-only codecs, key frames found while decoding).
  if (av_seek_frame(format_.get(), streamIndex_, timestamp,
                    AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
    return false;
  decoderFrame_ = frameOfTimestamp(timestamp) - 1;
  // Decoding starts at the frame sought: frames up to the first picture have none.
  if (intraOnly_)
    lastGiven_ = decoderFrame_;
  return true;
}

bool FfmpegVideoReader::receiveNext(AVFrame& frame) {
  for (;;) {
    const int received = avcodec_receive_frame(codec_.get(), &frame);
    if (received == 0) {
      if (options_.decodedPictures)
        ++*options_.decodedPictures;
      return true;
    }
    if (received == AVERROR_EOF || drained_)
      return false;
    // The decoder wants input: the next packet of the stream, or the end.
    int read = 0;
    while ((read = av_read_frame(format_.get(), packet_.get())) >= 0 &&
           packet_->stream_index != streamIndex_)
      av_packet_unref(packet_.get());
    // At the end of the data, or at the key frame where a backward read's interval ends,
    // the decoder gives out what it holds.
    const bool intervalEnd =
        read >= 0 && packet_->dts != AV_NOPTS_VALUE && packet_->dts >= drainAt_;
    if (read < 0 || intervalEnd) {
      av_packet_unref(packet_.get());
      avcodec_send_packet(codec_.get(), nullptr);
      drained_ = true;
      continue;
    }
    // A frame the decoder refuses is skipped; the next ones may still decode.
    avcodec_send_packet(codec_.get(), packet_.get());
    av_packet_unref(packet_.get());
  }
}

void FfmpegVideoReader::keep(const AVFrame& frame, int target) {
  cache_.put(decoderFrame_, frame, target);
}

void FfmpegVideoReader::noteKeyFrame(const AVFrame& frame) {
  // Only where the index flags none: a file's own flags are trusted, and with B-frames
  // the frame shown is not the one whose entry was read last.
  if (!keyFramesUnknown_ || !frame.key_frame || codec_->has_b_frames != 0 || decoderFrame_ < 0 ||
      decoderFrame_ >= frameCount_)
    return;
  const int entry = entryOfFrame_[static_cast<std::size_t>(decoderFrame_)];
  if (entry >= 0)
    index_.entries[static_cast<std::size_t>(entry)].keyFrame = true;
}

int FfmpegVideoReader::keyEntryAtOrBefore(int frame) const {
  for (int f = std::min(frame, frameCount_ - 1); f >= 0; --f) {
    const int entry = entryOfFrame_[static_cast<std::size_t>(f)];
    if (entry >= 0 && index_.entries[static_cast<std::size_t>(entry)].keyFrame)
      return entry;
  }
  return -1;
}

int FfmpegVideoReader::decodeForward(int target) {
  int first = std::numeric_limits<int>::max();
  while (receiveNext(*received_)) {
    const std::int64_t timestamp = received_->best_effort_timestamp;
    const int frame = timestamp != AV_NOPTS_VALUE ? frameOfTimestamp(timestamp) - timestampLead_
                                                  : decoderFrame_ + 1;
    // Display order: a frame never numbers below the one before it.
    decoderFrame_ = std::max(frame, decoderFrame_ + 1);
    first = std::min(first, decoderFrame_);
    // Between two pictures of one run of decoding: the frames skipped have none.
    if (lastGiven_ >= 0) {
      for (int f = lastGiven_ + 1; f < std::min(decoderFrame_, frameCount_); ++f)
        withoutPicture_[static_cast<std::size_t>(f)] = true;
    }
    lastGiven_ = decoderFrame_;
    noteKeyFrame(*received_);
    keep(*received_, target);
    av_frame_unref(received_.get());
    if (decoderFrame_ >= target)
      return first;
  }
  decoderFrame_ = -1;  // at the end of the data: the next read seeks again
  lastGiven_ = -1;
  return first;
}

std::int64_t FfmpegVideoReader::nextKeyTimestamp(int keyEntry) const {
  for (std::size_t e = static_cast<std::size_t>(keyEntry) + 1; e < index_.entries.size(); ++e) {
    if (index_.entries[e].keyFrame)
      return index_.entries[e].timestamp;
  }
  return std::numeric_limits<std::int64_t>::max();
}

void FfmpegVideoReader::decodeUpTo(int target, bool backwards) {
  int keyEntry = keyEntryAtOrBefore(target);
  const int keyFrame =
      keyEntry < 0 ? 0
                   : frameOfTimestamp(index_.entries[static_cast<std::size_t>(keyEntry)].timestamp);
  // Decoding on from where the decoder stands is cheaper than a seek when no key frame
  // lies between it and the target.
  if (decoderFrame_ >= 0 && decoderFrame_ < target && keyFrame <= decoderFrame_ + 1) {
    decodeForward(target);
    if (cache_.find(target))
      return;
  }
  // Without any key frame flagged, decoding starts at the first frame. A key frame
  // stored ahead of frames shown before it (B-frames) cannot give those: the decoding
  // then starts one key frame earlier.
  if (keyEntry < 0)
    keyEntry = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!seekTo(keyEntry))
      return;
    // Stepping backwards, the interval from this key frame to the next is decoded whole
    // into the cache and no further: the frames after it are there already, and a
    // threaded decoder would otherwise decode on into them. Frames shown ahead of their
    // key frame (B-frames) need the next interval's first frame, so not with those.
    if (backwards && codec_->has_b_frames == 0)
      drainAt_ = nextKeyTimestamp(keyEntry);
    const int first = decodeForward(target);
    if (cache_.find(target) || first <= target || keyEntry == 0 || intraOnly_)
      return;
    const int earlier = keyEntryAtOrBefore(
        frameOfTimestamp(index_.entries[static_cast<std::size_t>(keyEntry)].timestamp) - 1);
    keyEntry = earlier < 0 ? 0 : earlier;
  }
}

bool FfmpegVideoReader::prepareScaler(const AVFrame& frame, int width, int height) {
  const ScalerShape shape{frame.width, frame.height, frame.format, width, height};
  if (scaler_ && shape == scalerShape_)
    return true;
  scaler_.reset(sws_alloc_context());
  scalerShape_ = {};
  SwsContext* scaler = scaler_.get();
  if (!scaler)
    return false;
  av_opt_set_int(scaler, "srcw", frame.width, 0);
  av_opt_set_int(scaler, "srch", frame.height, 0);
  av_opt_set_int(scaler, "src_format", frame.format, 0);
  av_opt_set_int(scaler, "dstw", width, 0);
  av_opt_set_int(scaler, "dsth", height, 0);
  av_opt_set_int(scaler, "dst_format", AV_PIX_FMT_RGB32, 0);
  av_opt_set_int(scaler, "sws_flags", SWS_BILINEAR, 0);
  // Slices of the picture converted side by side, as many as the decoder has threads.
  av_opt_set_int(scaler, "threads", options_.threads, 0);
  if (sws_init_context(scaler, nullptr, nullptr) < 0) {
    scaler_.reset();
    return false;
  }
  scalerShape_ = shape;
  return true;
}

bool FfmpegVideoReader::deliver(const AVFrame& frame, Picture& picture) {
  const bool sized = options_.width > 0 && options_.height > 0;
  const int width = sized ? options_.width : frame.width;
  const int height = sized ? options_.height : frame.height;
  if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0 ||
      !prepareScaler(frame, width, height))
    return false;
  // The picture's own pixels are the converter's output: a picture delivered into again
  // keeps its buffer.
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  picture.width = width;
  picture.height = height;
  AvFramePtr out(av_frame_alloc());
  if (!out)
    return false;
  out->format = AV_PIX_FMT_RGB32;
  out->width = width;
  out->height = height;
  out->data[0] = reinterpret_cast<std::uint8_t*>(picture.pixels.data());
  out->linesize[0] = width * 4;
  // The converter writes into a frame with a buffer of its own; this one wraps the
  // picture's pixels and frees nothing.
  out->buf[0] = av_buffer_create(
      out->data[0], static_cast<std::size_t>(width) * 4u * static_cast<std::size_t>(height),
      [](void*, std::uint8_t*) {}, nullptr, AV_BUFFER_FLAG_READONLY);
  if (!out->buf[0] || sws_scale_frame(scaler_.get(), out.get(), &frame) < 0)
    return false;
  // Converters leave alpha as the source had it: a video is always opaque.
  const AVPixFmtDescriptor* source = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
  if (!source || (source->flags & (AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL))) {
    for (std::uint32_t& pixel : picture.pixels)
      pixel |= 0xFF000000u;
  }
  if (&frame != shown_.get())
    shown_.reset(av_frame_clone(&frame));
  return true;
}

bool FfmpegVideoReader::readFrame(int index, Picture& picture) {
  if (!format_)
    return false;
  const int asked = lastAsked_;
  lastAsked_ = index;
  if (index >= 0 && index < frameCount_) {
    if (const AVFrame* cached = cache_.find(index))
      return deliver(*cached, picture);
    if (!withoutPicture_[static_cast<std::size_t>(index)])
      decodeUpTo(index, index < asked);
    if (const AVFrame* cached = cache_.find(index))
      return deliver(*cached, picture);
    if (const AVFrame* before = pictureBefore(index))
      return deliver(*before, picture);
  }
  return shown_ && deliver(*shown_, picture);
}

const AVFrame* FfmpegVideoReader::pictureBefore(int index) {
  // A frame known to have no picture (a dropped frame, a damaged stretch) shows the
  // nearest one before it that has one, decoded again if the cache dropped it. With an
  // intra-only codec a try decodes from that frame on and so learns which frames have no
  // picture, and the search goes on; with others one try (a run from a key frame) is all
  // it spends.
  const int lowest = std::max(0, index - kPictureBeforeReach);
  if (withoutPicture_[static_cast<std::size_t>(index)]) {
    for (int before = index - 1; before >= lowest; --before) {
      if (withoutPicture_[static_cast<std::size_t>(before)])
        continue;
      if (!cache_.find(before))
        decodeUpTo(before, !intraOnly_);
      if (const AVFrame* cached = cache_.find(before))
        return cached;
      if (!intraOnly_)
        break;
    }
  }
  return cache_.latestInRange(lowest, index);
}

}  // namespace

std::unique_ptr<VideoReader> makeFfmpegVideoReader(const FfmpegVideoReaderOptions& options) {
  // Damaged files make the decoders complain on every frame; the reader answers for them
  // through its results, so only fatal faults reach the log.
  av_log_set_level(AV_LOG_FATAL);
  return std::make_unique<FfmpegVideoReader>(options);
}

}  // namespace kestro
