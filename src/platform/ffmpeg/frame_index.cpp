#include "platform/ffmpeg/frame_index.h"

#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace kestro {
namespace {

struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Every frame of such a codec is a picture of its own: decoding may start anywhere.
bool intraOnly(AVCodecID codec) {
  const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
  return descriptor && (descriptor->props & AV_CODEC_PROP_INTRA_ONLY);
}

// An AVI index entry points at the chunk header (four-character code and size) in front
// of the frame's data.
std::int64_t chunkHeaderBytes(const AVFormatContext& format) {
  return (format.iformat && std::strcmp(format.iformat->name, "avi") == 0) ? 8 : 0;
}

std::vector<FrameIndexEntry> entriesOfIndex(AVFormatContext& format, AVStream& stream) {
  std::vector<FrameIndexEntry> entries;
  const std::int64_t fileSize = format.pb ? avio_size(format.pb) : -1;
  const std::int64_t header = chunkHeaderBytes(format);
  const int count = avformat_index_get_entries_count(&stream);
  entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const AVIndexEntry* entry = avformat_index_get_entry(&stream, i);
    if (!entry || entry->size <= 0)
      continue;
    if (fileSize >= 0 && entry->pos + header + entry->size > fileSize)
      continue;
    if (!entries.empty() && entry->timestamp <= entries.back().timestamp)
      continue;
    entries.push_back(
        {entry->timestamp, entry->pos, entry->size, (entry->flags & AVINDEX_KEYFRAME) != 0});
  }
  return entries;
}

std::vector<FrameIndexEntry> entriesOfPackets(AVFormatContext& format, int streamIndex) {
  std::vector<FrameIndexEntry> entries;
  std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
  if (!packet)
    return entries;
  while (av_read_frame(&format, packet.get()) >= 0) {
    const bool usable = packet->stream_index == streamIndex && packet->size > 0 &&
                        (packet->flags & AV_PKT_FLAG_CORRUPT) == 0;
    if (usable) {
      std::int64_t timestamp = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
      if (timestamp == AV_NOPTS_VALUE ||
          (!entries.empty() && timestamp <= entries.back().timestamp))
        timestamp = entries.empty() ? 0 : entries.back().timestamp + 1;
      entries.push_back(
          {timestamp, packet->pos, packet->size, (packet->flags & AV_PKT_FLAG_KEY) != 0});
    }
    av_packet_unref(packet.get());
  }
  return entries;
}

}  // namespace

FrameIndex buildFrameIndex(AVFormatContext& format, int streamIndex) {
  AVStream& stream = *format.streams[streamIndex];
  FrameIndex index;
  index.entries = entriesOfIndex(format, stream);
  // The header's frame count tells an index that ends early (a cut-off file, whose index
  // is the part lost, or a file without one: the demuxer then knows only the frames it
  // has read so far). Dropped frames have no entry but keep their timestamp.
  const std::int64_t headerFrames = stream.nb_frames;
  const bool indexShort =
      !index.entries.empty() && headerFrames > 0 &&
      index.entries.back().timestamp - index.entries.front().timestamp + 1 < headerFrames;
  if (index.entries.empty() || indexShort) {
    index.entries = entriesOfPackets(format, streamIndex);
    index.scanned = true;
    if (!index.entries.empty()) {
      av_seek_frame(&format, streamIndex, index.entries.front().timestamp, AVSEEK_FLAG_BACKWARD);
    }
  }
  if (intraOnly(stream.codecpar->codec_id)) {
    for (FrameIndexEntry& entry : index.entries)
      entry.keyFrame = true;
  }
  return index;
}

}  // namespace kestro
