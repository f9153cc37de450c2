#include "platform/ffmpeg/ffmpeg_video_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#include <vector>

#include "platform/ffmpeg/av_frame_ptr.h"
#include "platform/ffmpeg/decoded_frame_cache.h"
#include "platform/ffmpeg/disposable_pictures.h"
#include "platform/ffmpeg/frame_index.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>

#include <cstdint>
#include <filesystem>
}

namespace kestro {
namespace {

// Frames kept of a video whose every frame is a picture of its own.
constexpr std::size_t kIntraFramesKept = 8;
// A frame that could not be decoded shows the nearest one held before it within this
// many frames.
constexpr int kPictureBeforeReach = 64;
// Decoding ahead covers this much of the travel at the speed given, plus kMinAhead
// frames, and at most a quarter of the frames the cache holds forwards. Backwards the
// interval before is decoded whole, which takes a while (a 250-frame interval of
// 1920 x 1080 H.264 is about a second of a loaded machine's processors) and must be done
// before the train gets there: it starts farther ahead, at most a third of the frames
// the cache holds (so that the interval fits beside the frames still ahead).
constexpr double kAheadSeconds = 2.0;
constexpr double kAheadSecondsBackwards = 4.0;
constexpr int kMinAhead = 8;
// Pictures converted ahead for the caller cover this much of the travel at the speed
// given, at least kMinPresented and at most kMostPresented frames (an 800 x 450 picture is
// 1.4 MB).
constexpr double kPresentedSeconds = 0.1;
constexpr int kMinPresented = 3;
constexpr int kMostPresented = 8;
// Frames of expected jumps decoded beforehand, at most, and the decoder threads that
// decode them (a jump's target costs the same processor time however many share it, and
// fewer threads hold fewer pictures).
constexpr std::size_t kMostPreparedFrames = 64;
constexpr int kMostPreparingThreads = 4;
// An idle reader's thread looks for a new goal this often even without a wake-up.
constexpr std::chrono::milliseconds kIdleRecheck{20};
// Row alignment of the frames kept, bytes (what the converters' vector code wants).
constexpr int kKeptAlign = 64;
// The reader's thread runs this much nicer than the thread that made the reader: enough
// that its own decoding yields to the drawing thread, not so much that other programs
// starve it.
constexpr int kDecodingNiceness = 2;
// Frame threads chosen by the processors: at most as many as FFmpeg would choose, and
// only as many as fit the bound of the decoder's pictures, reckoning this many pictures
// per thread and this many besides.
constexpr int kMostDecoderThreads = 16;
constexpr std::size_t kPicturesPerThread = 2;
constexpr std::size_t kDecoderPicturesBeside = 6;
// From this many pixels a frame on, decoding and conversion use the processors.
constexpr long long kThreadedPixels = 1280LL * 720LL;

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

// Threads the calling thread makes from now on share its priority.
void lowerThisThreadsPriority() {
#ifdef __linux__
  // Linux sets the nice value of one thread by its id; raising it needs no rights.
  const id_t self = static_cast<id_t>(gettid());
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, self);
  if (errno == 0)
    setpriority(PRIO_PROCESS, self, std::min(nice + kDecodingNiceness, 19));
#endif
}

// Under AddressSanitizer the frames kept stay on its heap, where it sees every byte past
// their end; unmapped pages of their own it would not check.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define KESTRO_KEPT_FRAMES_MAPPED 1
#endif
#else
#define KESTRO_KEPT_FRAMES_MAPPED 1
#endif
#endif

// A buffer counted in a memory count while it lives: the buffer itself, or one wrapping
// another buffer's data (the decoder's, which its own pool recycles).
struct CountedBuffer {
  VideoReaderMemory::Count* count = nullptr;  // null: not counted
  std::size_t size = 0;
  AVBufferRef* wrapped = nullptr;  // set: another buffer's data, let go here
  std::size_t mappedBytes = 0;     // else, set: pages of its own, unmapped here
};

void releaseCounted(void* opaque, std::uint8_t* data) {
  auto* counted = static_cast<CountedBuffer*>(opaque);
  if (counted->count)
    counted->count->take(counted->size);
  if (counted->wrapped)
    av_buffer_unref(&counted->wrapped);
#ifdef KESTRO_KEPT_FRAMES_MAPPED
  else if (counted->mappedBytes > 0)
    munmap(data, counted->mappedBytes);
#endif
  else
    av_free(data);
  delete counted;
}

// The buffers of the frames kept (the cache's, and the frames of expected jumps), counted
// in the memory count given, if any.
//
// They are pages of their own, not blocks of the C library's heap. The frames kept fill
// up to the cache's bound while a file is open and all go at its close. On the heap they
// would lie in the arena of the thread that made them, the reader's own; a reader opened
// anew has new threads, which take the arenas of ended threads in the order those ended,
// so its frames can fill another arena while the frames freed stay resident in the old
// one wherever a block still in use there (a frame of an expected jump, kept over the
// close) holds them in: the resident size once rose by the cache's bound in one step
// with the heap in use flat. Unmapped, a frame's memory goes back to the system with it.
AVBufferRef* allocateKept(void* opaque, std::size_t size) {
  auto* counted = new CountedBuffer{static_cast<VideoReaderMemory::Count*>(opaque), size};
#ifdef KESTRO_KEPT_FRAMES_MAPPED
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  counted->mappedBytes = (size + page - 1) / page * page;
  void* pages = mmap(nullptr, counted->mappedBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  auto* data = pages != MAP_FAILED ? static_cast<std::uint8_t*>(pages) : nullptr;
#else
  auto* data = static_cast<std::uint8_t*>(av_malloc(size));
#endif
  AVBufferRef* buffer = data ? av_buffer_create(data, size, releaseCounted, counted, 0) : nullptr;
  if (!buffer) {
    if (data) {
      counted->count = nullptr;
      releaseCounted(counted, data);
    } else {
      delete counted;
    }
    return nullptr;
  }
  if (counted->count)
    counted->count->add(size);
  return buffer;
}

// The decoder's own buffers, each wrapped so that its life is counted in the decoder's
// memory (codec->opaque). Called by one decoder thread at a time.
int getCountedBuffer(AVCodecContext* codec, AVFrame* frame, int flags) {
  const int got = avcodec_default_get_buffer2(codec, frame, flags);
  if (got < 0)
    return got;
  auto* count = static_cast<VideoReaderMemory::Count*>(codec->opaque);
  const auto wrap = [count](AVBufferRef*& buffer) {
    if (!buffer)
      return true;
    auto* counted = new CountedBuffer{count, buffer->size, buffer};
    AVBufferRef* outer = av_buffer_create(buffer->data, buffer->size, releaseCounted, counted, 0);
    if (!outer) {
      delete counted;
      return false;
    }
    count->add(counted->size);
    buffer = outer;
    return true;
  };
  for (AVBufferRef*& buffer : frame->buf) {
    if (!wrap(buffer))
      return AVERROR(ENOMEM);
  }
  for (int i = 0; i < frame->nb_extended_buf; ++i) {
    if (!wrap(frame->extended_buf[i]))
      return AVERROR(ENOMEM);
  }
  return got;
}

// The calling thread, woken, no longer puts aside the thread that is running (Linux:
// a batch thread keeps its share of the processors but does not preempt on waking). For
// the reader's threads woken by every ask of the drawing thread: preempting it there
// would make the ask wait.
void neverPreemptOnWaking() {
#ifdef __linux__
  const sched_param parameters{};
  sched_setscheduler(0, SCHED_BATCH, &parameters);
#endif
}

// The calling thread, and the threads it makes from now on, run at the lowest priority
// there is short of running only on idle processors (Linux: nice 19, and never
// preempting on waking): work for later that must neither slow the drive nor starve
// outright on a machine kept busy.
void runAtLowestPriority() {
#ifdef __linux__
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
  const sched_param parameters{};
  sched_setscheduler(0, SCHED_BATCH, &parameters);
#endif
}

// A converter made for one source shape and one target shape.
class Converter {
 public:
  // Converts source into a new frame of format at width x height; null on failure.
  // Its picture data comes from pool, which holds buffers of the right size.
  AVFrame* convert(const AVFrame& source, AVPixelFormat format, int width, int height, int threads,
                   AVBufferPool& pool);
  // Converts source (same size) into target, whose planes the caller set.
  bool convertInto(const AVFrame& source, AVFrame& target, int threads);
  void reset() {
    scaler_.reset();
    shape_ = {};
  }

 private:
  bool prepare(const AVFrame& source, int format, int width, int height, int threads);
  struct Shape {
    int width = 0;
    int height = 0;
    int format = -1;
    int outWidth = 0;
    int outHeight = 0;
    int outFormat = -1;
    bool operator==(const Shape&) const = default;
  };
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  Shape shape_;
};

bool Converter::prepare(const AVFrame& source, int format, int width, int height, int threads) {
  const Shape shape{source.width, source.height, source.format, width, height, format};
  if (scaler_ && shape == shape_)
    return true;
  scaler_.reset(sws_alloc_context());
  shape_ = {};
  SwsContext* scaler = scaler_.get();
  if (!scaler)
    return false;
  av_opt_set_int(scaler, "srcw", source.width, 0);
  av_opt_set_int(scaler, "srch", source.height, 0);
  av_opt_set_int(scaler, "src_format", source.format, 0);
  av_opt_set_int(scaler, "dstw", width, 0);
  av_opt_set_int(scaler, "dsth", height, 0);
  av_opt_set_int(scaler, "dst_format", format, 0);
  av_opt_set_int(scaler, "sws_flags", SWS_BILINEAR, 0);
  av_opt_set_int(scaler, "threads", threads, 0);
  if (sws_init_context(scaler, nullptr, nullptr) < 0) {
    scaler_.reset();
    return false;
  }
  shape_ = shape;
  return true;
}

AVFrame* Converter::convert(const AVFrame& source, AVPixelFormat format, int width, int height,
                            int threads, AVBufferPool& pool) {
  if (!prepare(source, format, width, height, threads))
    return nullptr;
  AvFramePtr out(av_frame_alloc());
  if (!out)
    return nullptr;
  out->format = format;
  out->width = width;
  out->height = height;
  out->buf[0] = av_buffer_pool_get(&pool);
  if (!out->buf[0] ||
      av_image_fill_arrays(out->data, out->linesize, out->buf[0]->data, format, width, height,
                           kKeptAlign) < 0 ||
      sws_scale_frame(scaler_.get(), out.get(), &source) < 0)
    return nullptr;
  return out.release();
}

bool Converter::convertInto(const AVFrame& source, AVFrame& target, int threads) {
  return prepare(source, target.format, target.width, target.height, threads) &&
         sws_scale_frame(scaler_.get(), &target, &source) >= 0;
}

// Stores frame (a kept frame) into picture as 32-bit pixels, reusing picture's pixel
// memory; one converter thread, as the pictures are small beside a decoded frame.
bool convertToPicture(const AVFrame& frame, Picture& picture, Converter& converter) {
  if (frame.width <= 0 || frame.height <= 0)
    return false;
  const int width = frame.width;
  const int height = frame.height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  picture.width = width;
  picture.height = height;
  if (frame.format == AV_PIX_FMT_RGB32) {
    for (int y = 0; y < height; ++y)
      std::memcpy(
          picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
          frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0],
          static_cast<std::size_t>(width) * 4u);
    return true;
  }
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
  return out->buf[0] && converter.convertInto(frame, *out, 1);
}

// The format frames are kept in at the delivered size: 4:2:0 for video that is YUV (a
// third of 32-bit pixels, so that a key-frame interval of a camera file fits the cache),
// 32-bit pixels for RGB, palette and alpha sources, whose colours 4:2:0 would blur.
AVPixelFormat keptFormatOf(AVPixelFormat source) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(source);
  if (!descriptor || descriptor->nb_components < 3 ||
      (descriptor->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_ALPHA)))
    return AV_PIX_FMT_RGB32;
  // Full-range JPEG formats stay full range.
  const bool fullRange = source == AV_PIX_FMT_YUVJ420P || source == AV_PIX_FMT_YUVJ422P ||
                         source == AV_PIX_FMT_YUVJ444P || source == AV_PIX_FMT_YUVJ440P ||
                         source == AV_PIX_FMT_YUVJ411P;
  return fullRange ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
}

// Where the reader's thread is asked to go.
struct Goal {
  int frame = 0;
  int direction = 1;  // +1 forwards, -1 backwards
  double speed = -1;  // frames per second, |travel|; below 0 unknown
  bool operator==(const Goal&) const = default;
};

// The decoded frames: a seek to the key frame at or before the frame asked for, then
// decoding forward, every frame on the way converted to the delivered size and kept in
// the cache. Frame numbers are the frame's place in display order: its timestamp in
// frames from the first frame's.
//
// Locking: decodeMutex_ is held by whoever decodes (the reader's thread for a step, or
// readFrame); the decoder, the index and the converter of decoded frames belong to its
// holder. mutex_ guards what the caller's thread reads beside the decoding: the cache,
// the frames without a picture, the answer of the last frame resolved, the goal. Those
// are changed holding both (decodeMutex_ first) and read holding either. The caller's
// own things (the frame shown last, its converter) are touched by the caller's thread
// only. The number of frames and the shape of the video are set by open before the
// thread starts and not changed while it runs.
class FfmpegVideoReader final : public VideoReader {
 public:
  explicit FfmpegVideoReader(const FfmpegVideoReaderOptions& options)
      : options_(options), cache_(options.cacheBytes) {}
  ~FfmpegVideoReader() override { close(); }

  // A reader without threads of its own, decoding on the thread that calls it: the one
  // that prepares the frames of expected jumps, beside the reader that shows them.
  struct WithoutThreads {};
  FfmpegVideoReader(const FfmpegVideoReaderOptions& options, WithoutThreads)
      : FfmpegVideoReader(options) {
    withoutThreads_ = true;
  }

  bool open(const std::filesystem::path& file) override;
  int frameCount() const override { return opened_ ? frameCount_ : -1; }
  bool readFrame(int index, Picture& picture) override;
  PeekedFrame peekFrame(int index, double framesPerSecond, Picture& picture) override;
  void close() override;
  void expectJumpsTo(std::vector<int> frames) override;

 private:
  // --- the decoding side (decodeMutex_) ---
  bool openDecoder(const std::filesystem::path& file);
  int frameOfTimestamp(std::int64_t timestamp) const;
  // What readFrame shows for frame index (in range): the frame itself or the frame
  // before it standing in; null when nothing could be found (the frame shown stays).
  SharedFrame resolve(int index, int direction);
  // Decodes until frame target is in the cache or the data ends.
  // backwards: the frame before target was asked for last.
  void decodeUpTo(int target, bool backwards);
  std::int64_t nextKeyTimestamp(int keyEntry) const;
  // Frame number of the first key frame after frame; frameCount_ if none.
  int nextKeyFrameAfter(int frame) const;
  bool isKeyFrame(int frame) const;
  void noteKeyFrame(const AVFrame& frame);
  int keyEntryAtOrBefore(int frame) const;
  int decodeForward(int target);
  bool seekTo(int keyEntry);
  bool receiveNext(AVFrame& frame);
  void keep(const AVFrame& frame);
  void markWithoutPicture(int frame);
  SharedFrame pictureBefore(int index);
  // One step of the reader's thread towards goal; false when nothing is left to do.
  bool workStep(const Goal& goal);
  int aheadFrames(double speed, int direction) const;

  // --- the reader's thread ---
  void work();
  void setGoal(int index, double framesPerSecond, bool speedKnown);

  // --- the preparing thread ---
  // Decodes the frames expected that are not prepared yet, one by one, on a reader of its
  // own, so that the decoder of this one stays where it stands.
  void prepare();
  // The first frame expected that is not prepared yet, -1 when none (or when they were
  // given for another file); holding mutex_.
  int nextToPrepare() const;
  void startPreparing();
  void stopPreparing();
  // Of a reader WithoutThreads: frame index as readFrame would show it, decoded on the
  // calling thread; null when none or when stopPreparing cut it short.
  SharedFrame decodeAlone(int index);
  // The prepared frame index of the open file; null if none. Holding mutex_.
  SharedFrame preparedFrame(int index) const;

  // --- the presenting thread ---
  void present();
  // The frames the next pictures will ask for, from the goal on in its direction.
  int presentedCount(double speed) const;
  bool presentedWanted(int frame, int goal, int direction, int count) const;

  // --- the caller's side ---
  bool deliver(const SharedFrame& frame, int number, Picture& picture);
  // Takes frame index from the pictures converted ahead into picture (its pixel memory
  // going back for reuse); false when none is there. Holding mutex_.
  bool takePresented(int index, Picture& picture);
  // Sets the memory count of the pictures converted ahead. Holding mutex_.
  void countPresented();
  // Sets the memory count of the prepared frames. Holding mutex_.
  void countPrepared();

  FfmpegVideoReaderOptions options_;
  int threads_ = 1;

  std::mutex decodeMutex_;
  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> codec_;
  std::unique_ptr<AVPacket, PacketFreer> packet_;
  AvFramePtr received_;
  Converter keptConverter_;
  // The picture buffers of the frames kept. A frame dropped returns its buffer here
  // instead of to the system: freeing and mapping anew half a megabyte a frame took the
  // process's memory lock for milliseconds under the decoder's threads, and whoever
  // dropped the last reference (the caller's thread, too) waited for it.
  struct PoolFreer {
    void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
  };
  std::unique_ptr<AVBufferPool, PoolFreer> pool_;
  FrameIndex index_;
  std::vector<int> entryOfFrame_;
  int streamIndex_ = -1;
  std::int64_t firstTimestamp_ = 0;
  AVRational frameDuration_{1, 1};  // in the stream's time base
  // The timestamps of the frames in order, frame n at timeline_[n]: every container but
  // AVI, whose timestamps count frames (dropped ones too). A variable frame rate then
  // numbers the frames as they come, not by the time they are shown at. Empty for AVI.
  std::vector<std::int64_t> timeline_;
  // Decoder output runs this many frames behind the timestamps it carries (B-frame
  // reordering), measured on the first frame.
  int timestampLead_ = 0;
  // Where the decoder stands: the number of the last frame it gave since the last seek,
  // or -1 when it must be sought before use.
  int decoderFrame_ = -1;
  // The last frame the decoder gave since the last seek; -1 before the first.
  int lastGiven_ = -1;
  // The frame the last seek landed on; frames from it to the first picture given had none.
  int soughtFrame_ = -1;
  // A picture flagged as a key picture was given since the last seek. Before it, the
  // decoder gives only leading pictures of the key frame sought (open GOP: shown before
  // it, decoded after it, built on the interval before), garbage when decoding starts
  // there; they are not kept. A run from the first frame keeps all.
  bool keySeen_ = true;
  // Pictures below this frame number are decoded but neither converted nor kept: a jump
  // forwards into a long key-frame interval needs the frames before its target only as
  // references, and converting each would cost a fifth of decoding it.
  int keepFrom_ = std::numeric_limits<int>::min();
  // Packets of frames below this number go to the decoder with non-reference pictures
  // discarded: nothing is shown of them, and no other frame is built on them, so a jump
  // skips their decoding (about half the frames of a camera's H.264 with B-frames). The
  // frame a packet decodes to is told by its presentation time, as the frame given is.
  int discardBelow_ = std::numeric_limits<int>::min();
  // The highest frame sent since the last seek with non-reference pictures discarded:
  // up to it a frame the decoder did not give may have been discarded, so it is not taken
  // for a frame without a picture.
  int discardedUpTo_ = std::numeric_limits<int>::min();
  // Tells the packets of non-reference pictures, which a discarding decode leaves out.
  DisposablePictures disposable_;
  // Pictures below this frame number are of a key-frame interval whose key frame gave no
  // picture: garbage built on a reference that is not there, so they are not kept.
  int damagedUntil_ = -1;
  bool drained_ = false;
  std::int64_t drainAt_ = std::numeric_limits<std::int64_t>::max();
  bool keyFramesUnknown_ = false;
  bool intraOnly_ = false;
  AVPixelFormat keptFormat_ = AV_PIX_FMT_RGB32;
  bool keptAlpha_ = false;  // kept 32-bit pixels need their alpha set
  // Frames the reader's thread tried ahead without getting them (it does not try again).
  std::vector<bool> unreachable_;
  // The focus of the cache while decoding: the goal and its direction.
  int focus_ = 0;
  int focusDirection_ = 1;
  // Set while the reader's thread decodes, so that a waiting readFrame cuts the step short.
  bool interruptible_ = false;
  std::atomic<bool> callerWaiting_{false};

  std::mutex mutex_;
  std::condition_variable wake_;
  DecodedFrameCache cache_;
  // Frames the decoder went past without giving a picture for them (a damaged stretch, a
  // dropped frame, an interval after a damaged key frame): decoding them again gives
  // nothing new, so they show the frame before at once.
  std::vector<bool> withoutPicture_;
  int answerIndex_ = -1;  // the frame last resolved, and what it shows (null: none)
  SharedFrame answer_;
  // The goal as the caller set it last, in atomics so that asking never waits for the
  // reader's thread; the generation counts the settings (0: none yet). A goal read while
  // it changes is read again with the next generation.
  std::atomic<int> goalFrame_{0};
  std::atomic<int> goalDirection_{1};
  std::atomic<double> goalSpeed_{-1};
  std::atomic<std::uint64_t> goalGeneration_{0};
  bool stop_ = false;
  std::thread worker_;

  // The frames of the cache the caller will ask for next, converted to 32-bit pictures
  // by a thread of their own, so that the drawing thread only swaps pixel memory: a
  // conversion there takes a fraction of a millisecond, and a drawing thread put aside
  // on a loaded machine during it misses its picture. Guarded by mutex_; the thread is
  // woken by a new goal or a frame kept.
  struct Presented {
    int frame = -1;
    SharedFrame source;
    Picture picture;
  };
  std::vector<Presented> presented_;
  std::vector<std::vector<std::uint32_t>> sparePixels_;  // for the next conversions
  std::uint64_t framesKept_ = 0;
  // The frame the caller took last: its picture holds it, so it is not converted again.
  int presentedTaken_ = -1;
  std::condition_variable presentWake_;
  Converter presentConverter_;  // the presenting thread's
  std::thread presenter_;

  // The frames of expected jumps, for the file they were given for (kept over a close,
  // so that the main video opened again after a switch movie still has them). Guarded by
  // mutex_; the preparing thread changes prepared_.
  std::filesystem::path file_;
  std::filesystem::path expectedFile_;
  std::vector<int> expected_;
  std::map<int, SharedFrame> prepared_;
  // Made by startPreparing before the thread starts, dropped after it ends: stopping
  // cuts its decoding short through its callerWaiting_.
  std::unique_ptr<FfmpegVideoReader> preparing_;
  std::atomic<bool> stopPreparing_{false};
  std::thread preparer_;
  bool withoutThreads_ = false;

  // Set by open, unchanged until close.
  bool opened_ = false;
  int frameCount_ = 0;
  int width_ = 0;  // delivered size
  int height_ = 0;

  // The caller's side.
  SharedFrame shown_;  // the frame last delivered: what an index outside the video shows
  int shownNumber_ = -1;
  int lastAsked_ = -1;
  int lastDirection_ = 1;
  Converter deliverConverter_;
  // What the caller's picture holds since the last call: asked again for the same frame
  // (the window paints the frame due at every picture) it is left as it is.
  // A few of its pixels as stored tell a picture made anew in the same place (memory
  // reused) from the one stored.
  void noteHeld(const Picture& picture, const AVFrame* frame);
  bool holds(const Picture& picture, const AVFrame& frame) const;
  static constexpr std::size_t kHeldSamples = 8;
  const Picture* heldPicture_ = nullptr;
  const std::uint32_t* heldPixels_ = nullptr;
  const AVFrame* heldFrame_ = nullptr;
  std::array<std::uint32_t, kHeldSamples> heldSamples_{};
};

void FfmpegVideoReader::noteHeld(const Picture& picture, const AVFrame* frame) {
  heldPicture_ = &picture;
  heldPixels_ = picture.pixels.data();
  heldFrame_ = frame;
  const std::size_t size = picture.pixels.size();
  for (std::size_t k = 0; k < kHeldSamples; ++k)
    heldSamples_[k] = size == 0 ? 0 : picture.pixels[k * (size - 1) / (kHeldSamples - 1)];
}

bool FfmpegVideoReader::holds(const Picture& picture, const AVFrame& frame) const {
  const std::size_t size = picture.pixels.size();
  if (&picture != heldPicture_ || picture.pixels.data() != heldPixels_ || &frame != heldFrame_ ||
      picture.width != frame.width || picture.height != frame.height || size == 0 ||
      size != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
    return false;
  for (std::size_t k = 0; k < kHeldSamples; ++k) {
    if (heldSamples_[k] != picture.pixels[k * (size - 1) / (kHeldSamples - 1)])
      return false;
  }
  return true;
}

bool FfmpegVideoReader::openDecoder(const std::filesystem::path& file) {
  AVFormatContext* rawFormat = nullptr;
  if (avformat_open_input(&rawFormat, file.string().c_str(), nullptr, nullptr) < 0)
    return false;
  std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
  if (avformat_find_stream_info(format.get(), nullptr) < 0)
    return false;
  int stream = -1;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const bool video = format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                       !(format->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC);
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
  // Threads pay where a frame is large: decoding a 1920 x 1080 H.264 frame takes
  // milliseconds, and a jump into a long key-frame interval decodes a hundred of them,
  // which frame threads share out (a frame-threaded decoder holds back a frame per
  // thread, which a seek pays again, but that is a frame's time, not a hundred). A small
  // frame decodes in less time than handing it to another thread takes.
  const long long pixels = static_cast<long long>(videoStream.codecpar->width) *
                           static_cast<long long>(videoStream.codecpar->height);
  const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  threads_ = options_.threads > 0 ? options_.threads : (pixels >= kThreadedPixels ? processors : 1);
  int decoderThreads = threads_;
  if (options_.threads <= 0 && decoderThreads > 1) {
    // As FFmpeg chooses (one more than the processors, at most 16), but no more than the
    // decoder's pictures fit in their bound: each frame thread holds about two pictures
    // beside the few references and reordered ones (measured on H.264 with three
    // B-frames: 36 pictures for 16 threads, at 1920 x 1080 and 3840 x 2160 alike; 10
    // for 3 threads at 1280 x 720, each a little over its planes' size).
    const int pictureBytes = av_image_get_buffer_size(
        static_cast<AVPixelFormat>(videoStream.codecpar->format),
        FFALIGN(videoStream.codecpar->width, 64), FFALIGN(videoStream.codecpar->height, 32), 64);
    const std::size_t pictures =
        pictureBytes > 0 ? options_.decoderBytes / static_cast<std::size_t>(pictureBytes) : 0;
    const int fitting = static_cast<int>(std::min<std::size_t>(
        pictures > kDecoderPicturesBeside ? (pictures - kDecoderPicturesBeside) / kPicturesPerThread
                                          : 1,
        kMostDecoderThreads));
    decoderThreads = std::clamp(std::min(processors + 1, kMostDecoderThreads), 1,
                                pictureBytes > 0 ? std::max(1, fitting) : kMostDecoderThreads);
  }
  codec->thread_count = decoderThreads;
  codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  if (options_.memory && (decoder->capabilities & AV_CODEC_CAP_DR1)) {
    codec->opaque = &options_.memory->decoder;
    codec->get_buffer2 = getCountedBuffer;
  }
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
    return false;
  packet_.reset(av_packet_alloc());
  received_.reset(av_frame_alloc());
  if (!packet_ || !received_)
    return false;

  const AVCodecID codecId = videoStream.codecpar->codec_id;
  disposable_ = DisposablePictures(
      codecId == AV_CODEC_ID_H264   ? NalCodec::kH264
      : codecId == AV_CODEC_ID_HEVC ? NalCodec::kHevc
                                    : NalCodec::kOther,
      {videoStream.codecpar->extradata,
       static_cast<std::size_t>(std::max(0, videoStream.codecpar->extradata_size))});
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
  timeline_.clear();
  if (std::strcmp(format_->iformat->name, "avi") != 0) {
    for (const FrameIndexEntry& entry : index_.entries)
      timeline_.push_back(entry.timestamp);
  }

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
  unreachable_.assign(static_cast<std::size_t>(frameCount_), false);
  keyFramesUnknown_ = std::none_of(index_.entries.begin(), index_.entries.end(),
                                   [](const FrameIndexEntry& entry) { return entry.keyFrame; });
  // With a codec whose every frame is a picture of its own (MJPEG, raw video), a frame
  // kept saves one decode of one packet, not a run from a key frame. Filling the whole
  // bound costs more than that: every frame of it is fresh memory the system must map
  // and clear (measured about 0.4 ms per 640 x 480 frame, over half of decoding an MJPEG
  // one), so only a short step back is kept. Key flags of the file are not enough: an
  // AVI without index flags every frame of any codec as a key frame.
  const AVCodecDescriptor* codecKind = avcodec_descriptor_get(videoStream.codecpar->codec_id);
  intraOnly_ = codecKind && (codecKind->props & AV_CODEC_PROP_INTRA_ONLY);
  cache_.setFrameLimit(intraOnly_ ? kIntraFramesKept : std::numeric_limits<std::size_t>::max());

  const bool sized = options_.width > 0 && options_.height > 0;
  width_ = sized ? options_.width : videoStream.codecpar->width;
  height_ = sized ? options_.height : videoStream.codecpar->height;
  keptFormat_ = keptFormatOf(static_cast<AVPixelFormat>(videoStream.codecpar->format));
  const int keptBytes = av_image_get_buffer_size(keptFormat_, width_, height_, kKeptAlign);
  if (keptBytes <= 0)
    return false;
  pool_.reset(av_buffer_pool_init2(static_cast<std::size_t>(keptBytes),
                                   options_.memory ? &options_.memory->cache : nullptr,
                                   allocateKept, nullptr));
  if (!pool_)
    return false;
  const AVPixFmtDescriptor* source =
      av_pix_fmt_desc_get(static_cast<AVPixelFormat>(videoStream.codecpar->format));
  keptAlpha_ = !source || (source->flags & (AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL));

  // The first frame gives the decoder's timestamp lead and checks that it decodes at all.
  timestampLead_ = 0;
  decoderFrame_ = -1;
  damagedUntil_ = -1;
  focus_ = 0;
  focusDirection_ = 1;
  if (frameCount_ > 0 && seekTo(0) && receiveNext(*received_)) {
    const std::int64_t timestamp = received_->best_effort_timestamp;
    if (timestamp != AV_NOPTS_VALUE)
      timestampLead_ = std::max(0, frameOfTimestamp(timestamp));
    decoderFrame_ = 0;
    lastGiven_ = 0;
    keep(*received_);
    av_frame_unref(received_.get());
  }
  return true;
}

bool FfmpegVideoReader::open(const std::filesystem::path& file) {
  close();
  stop_ = false;
  goalGeneration_ = 0;
  if (withoutThreads_) {
    std::lock_guard decoding(decodeMutex_);
    opened_ = openDecoder(file);
    return opened_;
  }
  // The decoder is opened on the reader's thread, below the caller's priority, so that
  // the decoder's and converter's own threads (made when they open) run there too: the
  // drawing thread then never waits for a processor behind the reader's decoding.
  std::promise<bool> opened;
  std::future<bool> result = opened.get_future();
  worker_ = std::thread([this, &file, opened = std::move(opened)]() mutable {
    lowerThisThreadsPriority();
    bool ok = false;
    {
      std::lock_guard decoding(decodeMutex_);
      ok = openDecoder(file);
    }
    opened.set_value(ok);
    // Woken by every ask, this thread must not preempt the thread that asks; the
    // decoder's threads, made as it opened, keep preempting as usual: they are woken by
    // this one and by each other, and a jump waits for them.
    neverPreemptOnWaking();
    if (ok)
      work();
  });
  if (!result.get()) {
    close();
    return false;
  }
  opened_ = true;
  // At the caller's priority: its work is the drawing thread's, done before it is asked.
  presenter_ = std::thread([this] {
    neverPreemptOnWaking();
    present();
  });
  {
    std::lock_guard lock(mutex_);
    shown_ = cache_.find(0);
  }
  shownNumber_ = shown_ ? 0 : -1;
  lastAsked_ = -1;
  lastDirection_ = 1;
  file_ = file;
  startPreparing();
  return true;
}

void FfmpegVideoReader::expectJumpsTo(std::vector<int> frames) {
  if (!opened_ || withoutThreads_)
    return;
  stopPreparing();
  {
    std::lock_guard lock(mutex_);
    if (expectedFile_ != file_) {
      expectedFile_ = file_;
      prepared_.clear();
    }
    frames.erase(std::remove_if(frames.begin(), frames.end(),
                                [this](int f) { return f < 0 || f >= frameCount_; }),
                 frames.end());
    if (frames.size() > kMostPreparedFrames)
      frames.resize(kMostPreparedFrames);
    expected_ = std::move(frames);
    // Frames no longer expected are let go.
    std::erase_if(prepared_, [this](const auto& entry) {
      return std::find(expected_.begin(), expected_.end(), entry.first) == expected_.end();
    });
    countPrepared();
  }
  startPreparing();
}

int FfmpegVideoReader::nextToPrepare() const {
  if (expectedFile_ != file_)
    return -1;
  const auto next = std::find_if(expected_.begin(), expected_.end(),
                                 [this](int f) { return !prepared_.contains(f); });
  return next != expected_.end() ? *next : -1;
}

void FfmpegVideoReader::startPreparing() {
  {
    std::lock_guard lock(mutex_);
    if (nextToPrepare() < 0)
      return;
  }
  FfmpegVideoReaderOptions options = options_;
  options.threads = std::min(threads_, kMostPreparingThreads);
  options.cacheBytes = 0;  // the frame asked for is kept all the same while it is needed
  options.lookAhead = false;
  options.decodedPictures = nullptr;
  options.preparedFrames = nullptr;
  options.memory = nullptr;
  preparing_ = std::make_unique<FfmpegVideoReader>(options, WithoutThreads{});
  stopPreparing_ = false;
  preparer_ = std::thread([this] { prepare(); });
}

void FfmpegVideoReader::stopPreparing() {
  stopPreparing_ = true;
  if (preparing_)
    preparing_->callerWaiting_ = true;
  if (preparer_.joinable())
    preparer_.join();
  preparing_.reset();
}

void FfmpegVideoReader::prepare() {
  runAtLowestPriority();
  if (!preparing_->open(file_))
    return;
  for (;;) {
    int target = -1;
    {
      std::lock_guard lock(mutex_);
      target = nextToPrepare();
    }
    if (target < 0 || stopPreparing_)
      break;
    SharedFrame frame = preparing_->decodeAlone(target);
    if (stopPreparing_)
      break;
    std::lock_guard lock(mutex_);
    // A frame that cannot be decoded is not tried again: it stays in the map, empty.
    prepared_[target] = std::move(frame);
    countPrepared();
    if (options_.preparedFrames)
      options_.preparedFrames->fetch_add(1);
  }
  preparing_->close();
}

SharedFrame FfmpegVideoReader::decodeAlone(int index) {
  std::lock_guard decoding(decodeMutex_);
  if (!opened_ || index < 0 || index >= frameCount_)
    return nullptr;
  interruptible_ = true;
  SharedFrame frame = resolve(index, 1);
  interruptible_ = false;
  return callerWaiting_ ? nullptr : frame;
}

SharedFrame FfmpegVideoReader::preparedFrame(int index) const {
  if (expectedFile_ != file_)
    return nullptr;
  const auto found = prepared_.find(index);
  return found != prepared_.end() ? found->second : nullptr;
}

void FfmpegVideoReader::close() {
  stopPreparing();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  presentWake_.notify_all();
  if (worker_.joinable())
    worker_.join();
  if (presenter_.joinable())
    presenter_.join();
  opened_ = false;
  cache_.clear();
  presented_.clear();
  sparePixels_.clear();
  countPresented();
  presentedTaken_ = -1;
  presentConverter_.reset();
  heldPicture_ = nullptr;
  heldPixels_ = nullptr;
  heldFrame_ = nullptr;
  answer_.reset();
  answerIndex_ = -1;
  shown_.reset();
  shownNumber_ = -1;
  keptConverter_.reset();
  pool_.reset();  // freed when the last frame of it is
  deliverConverter_.reset();
  codec_.reset();
  format_.reset();
  packet_.reset();
  received_.reset();
  index_ = {};
  timeline_.clear();
  entryOfFrame_.clear();
  withoutPicture_.clear();
  unreachable_.clear();
  streamIndex_ = -1;
  frameCount_ = 0;
  decoderFrame_ = -1;
  lastGiven_ = -1;
  drained_ = false;
}

int FfmpegVideoReader::frameOfTimestamp(std::int64_t timestamp) const {
  if (!timeline_.empty()) {
    // The frame of the nearest timestamp; beyond either end (pictures carry presentation
    // times, which run ahead of the decoding times of an MP4 index by the B-frame delay)
    // the frames go on at the average rate.
    const auto at = std::lower_bound(timeline_.begin(), timeline_.end(), timestamp);
    const auto frames = [this](std::int64_t span) {
      return av_rescale_q_rnd(span, {1, 1}, frameDuration_,
                              static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    };
    std::int64_t frame = 0;
    if (at == timeline_.begin()) {
      frame = frames(timestamp - timeline_.front());
    } else if (at == timeline_.end()) {
      frame =
          static_cast<std::int64_t>(timeline_.size()) - 1 + frames(timestamp - timeline_.back());
    } else {
      const auto before = std::prev(at);
      frame = (timestamp - *before < *at - timestamp ? before : at) - timeline_.begin();
    }
    return static_cast<int>(std::clamp<std::int64_t>(frame, std::numeric_limits<int>::min() / 2,
                                                     std::numeric_limits<int>::max() / 2));
  }
  const std::int64_t frames =
      av_rescale_q_rnd(timestamp - firstTimestamp_, {1, 1}, frameDuration_,
                       static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
  return static_cast<int>(std::clamp<std::int64_t>(frames, std::numeric_limits<int>::min() / 2,
                                                   std::numeric_limits<int>::max() / 2));
}

bool FfmpegVideoReader::seekTo(int keyEntry) {
  decoderFrame_ = -1;
  lastGiven_ = -1;
  soughtFrame_ = -1;
  damagedUntil_ = -1;
  drained_ = false;
  drainAt_ = std::numeric_limits<std::int64_t>::max();
  discardedUpTo_ = std::numeric_limits<int>::min();
  avcodec_flush_buffers(codec_.get());
  const std::int64_t timestamp = index_.entries[static_cast<std::size_t>(keyEntry)].timestamp;
  // The entry itself, also one the demuxer's own index does not flag as a key frame
  // (intra-only codecs, key frames found while decoding).
  if (av_seek_frame(format_.get(), streamIndex_, timestamp,
                    AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
    return false;
  decoderFrame_ = frameOfTimestamp(timestamp) - 1;
  soughtFrame_ = decoderFrame_ + 1;
  keySeen_ = keyEntry == 0 || intraOnly_;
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
        options_.decodedPictures->fetch_add(1, std::memory_order_relaxed);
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
    const int packetFrame = packet_->pts != AV_NOPTS_VALUE
                                ? frameOfTimestamp(packet_->pts) - timestampLead_
                                : std::numeric_limits<int>::max();
    const bool discard = packetFrame < discardBelow_;
    if (discard)
      discardedUpTo_ = std::max(discardedUpTo_, packetFrame);
    // A packet that is known to hold non-reference pictures only stays out of the
    // decoder; any other one goes in, its non-reference pictures discarded there (frame
    // threads take the setting with the packet).
    if (discard && disposable_.disposable(
                       {packet_->data, static_cast<std::size_t>(std::max(0, packet_->size))})) {
      av_packet_unref(packet_.get());
      continue;
    }
    codec_->skip_frame = discard ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    avcodec_send_packet(codec_.get(), packet_.get());
    av_packet_unref(packet_.get());
  }
}

void FfmpegVideoReader::keep(const AVFrame& frame) {
  if (!pool_)
    return;
  AVFrame* converted =
      keptConverter_.convert(frame, keptFormat_, width_, height_, threads_, *pool_);
  if (!converted)
    return;
  // Converters leave alpha as the source had it: a video is always opaque.
  if (keptAlpha_ && keptFormat_ == AV_PIX_FMT_RGB32) {
    for (int y = 0; y < converted->height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(
          converted->data[0] + static_cast<std::ptrdiff_t>(y) * converted->linesize[0]);
      for (int x = 0; x < converted->width; ++x)
        row[x] |= 0xFF000000u;
    }
  }
  SharedFrame shared = shareFrame(converted);
  {
    std::lock_guard lock(mutex_);
    cache_.put(decoderFrame_, std::move(shared), focus_, focusDirection_);
    ++framesKept_;
  }
  presentWake_.notify_one();
}

void FfmpegVideoReader::markWithoutPicture(int frame) {
  if (frame < 0 || frame >= frameCount_)
    return;
  std::lock_guard lock(mutex_);
  withoutPicture_[static_cast<std::size_t>(frame)] = true;
  cache_.erase(frame);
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

bool FfmpegVideoReader::isKeyFrame(int frame) const {
  if (frame < 0 || frame >= frameCount_)
    return false;
  const int entry = entryOfFrame_[static_cast<std::size_t>(frame)];
  return entry >= 0 && index_.entries[static_cast<std::size_t>(entry)].keyFrame;
}

int FfmpegVideoReader::nextKeyFrameAfter(int frame) const {
  for (int f = frame + 1; f < frameCount_; ++f) {
    if (isKeyFrame(f))
      return f;
  }
  return frameCount_;
}

int FfmpegVideoReader::keyEntryAtOrBefore(int frame) const {
  for (int f = std::min(frame, frameCount_ - 1); f >= 0; --f) {
    if (isKeyFrame(f))
      return entryOfFrame_[static_cast<std::size_t>(f)];
  }
  return -1;
}

int FfmpegVideoReader::decodeForward(int target) {
  int first = std::numeric_limits<int>::max();
  while (!(interruptible_ && callerWaiting_.load(std::memory_order_relaxed)) &&
         receiveNext(*received_)) {
    const std::int64_t timestamp = received_->best_effort_timestamp;
    const int frame = timestamp != AV_NOPTS_VALUE ? frameOfTimestamp(timestamp) - timestampLead_
                                                  : decoderFrame_ + 1;
    // Display order: a frame never numbers below the one before it.
    decoderFrame_ = std::max(frame, decoderFrame_ + 1);
    if (!keySeen_ && !received_->key_frame) {
      av_frame_unref(received_.get());
      if (decoderFrame_ >= target)
        return first;
      continue;
    }
    keySeen_ = true;
    first = std::min(first, decoderFrame_);
    // The frames from the last picture (or the frame sought) to this one gave none.
    const int gapStart = lastGiven_ >= 0 ? lastGiven_ + 1 : soughtFrame_;
    const int gapEnd = std::min(decoderFrame_, frameCount_);
    if (lastGiven_ >= 0) {
      const int firstMissing = discardedUpTo_ == std::numeric_limits<int>::min()
                                   ? gapStart
                                   : std::max(gapStart, discardedUpTo_ + 1);
      for (int f = firstMissing; f < gapEnd; ++f)
        markWithoutPicture(f);
    }
    // A key frame among them that gave no picture leaves its interval without a true
    // picture: the frames decoded on from it build on a reference that is not there.
    // Without B-frames the key frame is the first picture of its interval, so this
    // reads true; with them the decoder flags such pictures itself.
    if (!intraOnly_ && codec_->has_b_frames == 0 && gapStart >= 0) {
      for (int f = gapStart; f < gapEnd; ++f) {
        if (isKeyFrame(f)) {
          damagedUntil_ = std::max(damagedUntil_, nextKeyFrameAfter(f));
          for (int g = f; g < gapEnd; ++g)
            markWithoutPicture(g);
          break;
        }
      }
    }
    const bool damaged = decoderFrame_ < damagedUntil_ || received_->decode_error_flags != 0 ||
                         (received_->flags & AV_FRAME_FLAG_CORRUPT);
    lastGiven_ = decoderFrame_;
    if (damaged) {
      markWithoutPicture(decoderFrame_);
    } else {
      noteKeyFrame(*received_);
      // The key picture is kept all the same: until the target follows it stands in.
      if (decoderFrame_ >= keepFrom_ || received_->key_frame)
        keep(*received_);
    }
    av_frame_unref(received_.get());
    if (decoderFrame_ >= target)
      return first;
  }
  if (interruptible_ && callerWaiting_.load(std::memory_order_relaxed))
    return first;      // cut short: the decoder stands where it was, to go on later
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
  // Forwards only the target is kept, and of the frames before it the decoder needs only
  // those others are built on: the frames passed over lie behind the travel, or are held
  // already (decoding ahead asks for the first frame it lacks). A step back after a jump
  // decodes again, which is rarer than jumping and then moving on.
  const int keepFrom = backwards || intraOnly_ ? std::numeric_limits<int>::min() : target;
  const auto decodeKeepingFrom = [this, target, keepFrom] {
    keepFrom_ = keepFrom;
    discardBelow_ = keepFrom;
    const int first = decodeForward(target);
    keepFrom_ = std::numeric_limits<int>::min();
    discardBelow_ = std::numeric_limits<int>::min();
    return first;
  };
  // Decoding on from where the decoder stands is cheaper than a seek when no key frame
  // lies between it and the target.
  if (decoderFrame_ >= 0 && decoderFrame_ < target && keyFrame <= decoderFrame_ + 1) {
    decodeKeepingFrom();
    if (cache_.find(target) || (interruptible_ && callerWaiting_))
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
    const int first = decodeKeepingFrom();
    if (cache_.find(target) || first <= target || keyEntry == 0 || intraOnly_ ||
        (interruptible_ && callerWaiting_))
      return;
    const int earlier = keyEntryAtOrBefore(
        frameOfTimestamp(index_.entries[static_cast<std::size_t>(keyEntry)].timestamp) - 1);
    keyEntry = earlier < 0 ? 0 : earlier;
  }
}

SharedFrame FfmpegVideoReader::pictureBefore(int index) {
  // A frame known to have no picture (a dropped frame, a damaged stretch, the interval
  // after a damaged key frame) shows the nearest one before it that has one, decoded
  // again if the cache dropped it. With an intra-only codec a try decodes from that
  // frame on and so learns which frames have no picture, and the search goes on; with
  // others one try (a run from a key frame) is all it spends.
  if (withoutPicture_[static_cast<std::size_t>(index)]) {
    for (int before = index - 1; before >= 0; --before) {
      if (withoutPicture_[static_cast<std::size_t>(before)])
        continue;
      if (!cache_.find(before))
        decodeUpTo(before, !intraOnly_);
      if (SharedFrame cached = cache_.find(before))
        return cached;
      if (!intraOnly_)
        break;
    }
  }
  return cache_.latestInRange(std::max(0, index - kPictureBeforeReach), index);
}

SharedFrame FfmpegVideoReader::resolve(int index, int direction) {
  focus_ = index;
  focusDirection_ = direction;
  if (SharedFrame cached = cache_.find(index))
    return cached;
  if (!withoutPicture_[static_cast<std::size_t>(index)])
    decodeUpTo(index, direction < 0);
  if (SharedFrame cached = cache_.find(index))
    return cached;
  if (interruptible_ && callerWaiting_)
    return nullptr;
  return pictureBefore(index);
}

int FfmpegVideoReader::aheadFrames(double speed, int direction) const {
  const std::size_t frameBytes = std::max<std::size_t>(
      1, static_cast<std::size_t>(av_image_get_buffer_size(keptFormat_, std::max(1, width_),
                                                           std::max(1, height_), kKeptAlign)));
  std::size_t held = std::max<std::size_t>(1, cache_.boundBytes() / frameBytes);
  if (intraOnly_)
    held = std::min(held, kIntraFramesKept);
  const bool backwards = direction < 0;
  const std::size_t share = held / (backwards ? 3 : 4);
  const int most =
      static_cast<int>(std::max<std::size_t>(1, std::min<std::size_t>(share, 1 << 20)));
  if (speed < 0)
    return most;
  const double seconds = backwards ? kAheadSecondsBackwards : kAheadSeconds;
  const double wanted = std::ceil(speed * seconds) + kMinAhead;
  return std::clamp(static_cast<int>(std::min(wanted, 1e9)), 1, most);
}

bool FfmpegVideoReader::workStep(const Goal& goal) {
  const int index = std::clamp(goal.frame, 0, frameCount_ - 1);
  bool resolved = false;
  {
    std::lock_guard lock(mutex_);
    // Without decoding ahead, a prepared frame needs no decoder standing there.
    resolved = answerIndex_ == index || cache_.find(index) != nullptr ||
               (!options_.lookAhead && preparedFrame(index));
  }
  if (!resolved) {
    SharedFrame answer = resolve(index, goal.direction);
    if (callerWaiting_)
      return true;  // cut short; tried again after the caller's read
    std::lock_guard lock(mutex_);
    answerIndex_ = index;
    answer_ = std::move(answer);
    return true;
  }
  if (!options_.lookAhead)
    return false;
  focus_ = index;
  focusDirection_ = goal.direction;
  // A train standing may move off either way: after the frames ahead, those behind (the
  // whole key-frame interval up to them, as stepping backwards decodes it).
  const bool standing = goal.speed == 0;
  for (const int direction : {goal.direction, -goal.direction}) {
    if (direction != goal.direction && !standing)
      break;
    const int ahead = aheadFrames(goal.speed, direction);
    for (int k = 1; k <= ahead; ++k) {
      const int f = index + direction * k;
      if (f < 0 || f >= frameCount_)
        break;
      const std::size_t slot = static_cast<std::size_t>(f);
      if (withoutPicture_[slot] || unreachable_[slot] || cache_.find(f))
        continue;
      decodeUpTo(f, direction < 0);
      if (callerWaiting_)
        return true;
      if (!cache_.find(f) && !withoutPicture_[slot])
        unreachable_[slot] = true;
      return true;
    }
  }
  return false;
}

void FfmpegVideoReader::work() {
  // The generation of the goal that has nothing left to do.
  std::uint64_t done = 0;
  for (;;) {
    {
      // A goal set between the test and the wait is seen at the latest after the timeout.
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, kIdleRecheck, [this, done] { return stop_ || goalGeneration_ != done; });
      if (stop_)
        return;
    }
    const std::uint64_t generation = goalGeneration_.load();
    if (generation == done)
      continue;
    const Goal goal{goalFrame_.load(), goalDirection_.load(), goalSpeed_.load()};
    bool more = false;
    {
      std::lock_guard decoding(decodeMutex_);
      interruptible_ = true;
      more = workStep(goal);
      interruptible_ = false;
    }
    // A caller waiting for decodeMutex_ gets it before the next step.
    while (callerWaiting_.load())
      std::this_thread::yield();
    if (!more && goalGeneration_.load() == generation)
      done = generation;
  }
}

void FfmpegVideoReader::setGoal(int index, double framesPerSecond, bool speedKnown) {
  int direction = lastDirection_;
  if (speedKnown && framesPerSecond != 0)
    direction = framesPerSecond < 0 ? -1 : 1;
  else if (!speedKnown && lastAsked_ >= 0 && index != lastAsked_)
    direction = index < lastAsked_ ? -1 : 1;
  lastDirection_ = direction;
  lastAsked_ = index;
  goalFrame_ = index;
  goalDirection_ = direction;
  goalSpeed_ = speedKnown ? std::abs(framesPerSecond) : -1.0;
  ++goalGeneration_;
  wake_.notify_one();
  presentWake_.notify_one();
}

int FfmpegVideoReader::presentedCount(double speed) const {
  if (speed < 0)
    return kMinPresented;
  return std::clamp(static_cast<int>(std::ceil(speed * kPresentedSeconds)), kMinPresented,
                    kMostPresented);
}

bool FfmpegVideoReader::presentedWanted(int frame, int goal, int direction, int count) const {
  const long long k = (static_cast<long long>(frame) - goal) * direction;
  return k >= 0 && k < count && frame >= 0 && frame < frameCount_;
}

void FfmpegVideoReader::present() {
  std::uint64_t seenGoal = 0;
  std::uint64_t seenKept = 0;
  bool more = false;
  for (;;) {
    SharedFrame source;
    int number = -1;
    Picture picture;
    {
      std::unique_lock lock(mutex_);
      if (!more)
        presentWake_.wait_for(lock, kIdleRecheck, [&] {
          return stop_ || goalGeneration_.load() != seenGoal || framesKept_ != seenKept;
        });
      if (stop_)
        return;
      more = false;
      seenGoal = goalGeneration_.load();
      seenKept = framesKept_;
      if (seenGoal == 0)
        continue;
      const int goal = goalFrame_.load();
      const int direction = goalDirection_.load();
      const int count = presentedCount(goalSpeed_.load());
      // Pictures no longer due go back for reuse.
      for (auto it = presented_.begin(); it != presented_.end();) {
        if (presentedWanted(it->frame, goal, direction, count)) {
          ++it;
          continue;
        }
        sparePixels_.push_back(std::move(it->picture.pixels));
        it = presented_.erase(it);
      }
      for (int k = 0; k < count && !source; ++k) {
        const int f = goal + direction * k;
        if (!presentedWanted(f, goal, direction, count))
          break;
        const bool done = std::any_of(presented_.begin(), presented_.end(),
                                      [f](const Presented& p) { return p.frame == f; });
        if (!done && f != presentedTaken_ && (source = cache_.find(f)))
          number = f;
      }
      if (!source)
        continue;
      if (!sparePixels_.empty()) {
        picture.pixels = std::move(sparePixels_.back());
        sparePixels_.pop_back();
      }
    }
    const bool converted = convertToPicture(*source, picture, presentConverter_);
    std::lock_guard lock(mutex_);
    const int goal = goalFrame_.load();
    const int direction = goalDirection_.load();
    if (converted && presentedWanted(number, goal, direction, presentedCount(goalSpeed_.load())) &&
        cache_.find(number) == source)
      presented_.push_back({number, std::move(source), std::move(picture)});
    else if (sparePixels_.size() < static_cast<std::size_t>(kMostPresented))
      sparePixels_.push_back(std::move(picture.pixels));
    countPresented();
    more = true;
  }
}

void FfmpegVideoReader::countPresented() {
  if (!options_.memory)
    return;
  std::size_t bytes = 0;
  for (const Presented& p : presented_)
    bytes += p.picture.pixels.capacity() * sizeof(std::uint32_t);
  for (const std::vector<std::uint32_t>& pixels : sparePixels_)
    bytes += pixels.capacity() * sizeof(std::uint32_t);
  options_.memory->presented.set(bytes);
}

void FfmpegVideoReader::countPrepared() {
  if (!options_.memory)
    return;
  std::size_t bytes = 0;
  for (const auto& [frame, picture] : prepared_)
    bytes += picture ? DecodedFrameCache::bytesOf(*picture) : 0;
  options_.memory->prepared.set(bytes);
}

bool FfmpegVideoReader::takePresented(int index, Picture& picture) {
  const auto it = std::find_if(presented_.begin(), presented_.end(),
                               [index](const Presented& p) { return p.frame == index; });
  if (it == presented_.end())
    return false;
  picture.pixels.swap(it->picture.pixels);
  picture.width = it->picture.width;
  picture.height = it->picture.height;
  if (sparePixels_.size() < static_cast<std::size_t>(kMostPresented))
    sparePixels_.push_back(std::move(it->picture.pixels));
  shown_ = std::move(it->source);
  shownNumber_ = index;
  noteHeld(picture, shown_.get());
  presentedTaken_ = index;
  presented_.erase(it);
  countPresented();
  return true;
}

bool FfmpegVideoReader::deliver(const SharedFrame& frame, int number, Picture& picture) {
  if (!frame)
    return false;
  if (!holds(picture, *frame) && !convertToPicture(*frame, picture, deliverConverter_))
    return false;
  shown_ = frame;
  shownNumber_ = number;
  noteHeld(picture, frame.get());
  return true;
}

bool FfmpegVideoReader::readFrame(int index, Picture& picture) {
  if (!opened_)
    return false;
  setGoal(index, 0, false);
  if (index >= 0 && index < frameCount_) {
    SharedFrame frame;
    {
      std::lock_guard lock(mutex_);
      frame = cache_.find(index);
      if (!frame)
        frame = preparedFrame(index);
    }
    if (!frame) {
      callerWaiting_ = true;
      std::lock_guard decoding(decodeMutex_);
      callerWaiting_ = false;
      frame = resolve(index, lastDirection_);
      std::lock_guard lock(mutex_);
      answerIndex_ = index;
      answer_ = frame;
    }
    if (frame)
      return deliver(frame, index, picture);
  }
  return shown_ && deliver(shown_, shownNumber_, picture);
}

PeekedFrame FfmpegVideoReader::peekFrame(int index, double framesPerSecond, Picture& picture) {
  PeekedFrame result;
  if (!opened_)
    return result;
  setGoal(index, framesPerSecond, true);
  SharedFrame frame;
  int number = -1;
  // While the reader's thread holds the lock (a few microseconds, but it runs at a lower
  // priority and may be put aside while it holds it) the frame shown stays for this
  // picture.
  if (std::unique_lock lock(mutex_, std::try_to_lock); lock.owns_lock()) {
    if (index < 0 || index >= frameCount_) {
      result.exact = true;
    } else if (takePresented(index, picture)) {
      return {true, index, true};
    } else if ((frame = cache_.find(index))) {
      number = index;
      result.exact = true;
    } else if (answerIndex_ == index) {
      frame = answer_;
      number = index;
      result.exact = true;
    } else if ((frame = preparedFrame(index))) {
      number = index;
      result.exact = true;
    } else {
      const int near = cache_.nearest(index);
      const auto distance = [index](int f) {
        return std::llabs(static_cast<long long>(f) - index);
      };
      if (near >= 0 && (shownNumber_ < 0 || distance(near) < distance(shownNumber_))) {
        frame = cache_.find(near);
        number = near;
      }
    }
  }
  if (!frame) {
    frame = shown_;
    number = shownNumber_;
    result.exact = result.exact || index < 0 || index >= frameCount_ || number == index;
  }
  result.delivered = frame && deliver(frame, number, picture);
  result.frame = result.delivered ? number : -1;
  return result;
}

}  // namespace

std::unique_ptr<VideoReader> makeFfmpegVideoReader(const FfmpegVideoReaderOptions& options) {
  // Damaged files make the decoders complain on every frame; the reader answers for them
  // through its results, so only fatal faults reach the log.
  av_log_set_level(AV_LOG_FATAL);
  return std::make_unique<FfmpegVideoReader>(options);
}

}  // namespace kestro
