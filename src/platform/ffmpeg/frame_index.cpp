#include "platform/ffmpeg/frame_index.h"

#include <algorithm>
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

// A Cinepak frame decodes on its own when every strip of it is a key strip (chunk 0x1000;
// 0x1100 strips change the picture before). Frame header: flags (1 byte), size (3),
// width, height, strip count (2 each); each strip: its chunk id and size (2 each), then
// its data, the size counting the strip's own header.
bool cinepakKeyFrame(const std::uint8_t* data, int size) {
  if (size < 10)
    return false;
  const auto word = [data](int at) { return (data[at] << 8) | data[at + 1]; };
  const int strips = word(8);
  int at = 10;
  for (int strip = 0; strip < strips; ++strip) {
    if (at + 4 > size || word(at) != 0x1000)
      return false;
    const int stripSize = word(at + 2);
    if (stripSize < 12)
      return false;
    at += stripSize;
  }
  return strips > 0;
}

std::vector<FrameIndexEntry> entriesOfPackets(AVFormatContext& format, int streamIndex) {
  std::vector<FrameIndexEntry> entries;
  const AVCodecID codec = format.streams[streamIndex]->codecpar->codec_id;
  // AVI stores no presentation times (its timestamps count chunks in file order); other
  // containers (Matroska, MP4) store them for every frame, in the order shown.
  const bool displayOrder = chunkHeaderBytes(format) == 0;
  std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
  if (!packet)
    return entries;
  while (av_read_frame(&format, packet.get()) >= 0) {
    const bool usable = packet->stream_index == streamIndex && packet->size > 0 &&
                        (packet->flags & AV_PKT_FLAG_CORRUPT) == 0;
    if (usable && displayOrder) {
      if (packet->pts != AV_NOPTS_VALUE) {
        const bool key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
        entries.push_back({packet->pts, packet->pos, packet->size, key});
      }
    } else if (usable) {
      std::int64_t timestamp = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
      if (timestamp == AV_NOPTS_VALUE ||
          (!entries.empty() && timestamp <= entries.back().timestamp))
        timestamp = entries.empty() ? 0 : entries.back().timestamp + 1;
      const bool key = codec == AV_CODEC_ID_CINEPAK ? cinepakKeyFrame(packet->data, packet->size)
                                                    : (packet->flags & AV_PKT_FLAG_KEY) != 0;
      entries.push_back({timestamp, packet->pos, packet->size, key});
    }
    av_packet_unref(packet.get());
  }
  if (displayOrder) {
    // Packets come in decoding order; the frames are numbered in the order shown.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FrameIndexEntry& a, const FrameIndexEntry& b) {
                       return a.timestamp < b.timestamp;
                     });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const FrameIndexEntry& a, const FrameIndexEntry& b) {
                                return a.timestamp == b.timestamp;
                              }),
                  entries.end());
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
  // Without a frame count in the header the index cannot be checked; a Matroska file's
  // index (its cues) holds only key frames, and only some of those.
  const bool indexUnchecked = headerFrames <= 0;
  if (index.entries.empty() || indexShort || indexUnchecked) {
    index.entries = entriesOfPackets(format, streamIndex);
    index.scanned = true;
    if (!index.entries.empty()) {
      av_seek_frame(&format, streamIndex, index.entries.front().timestamp, AVSEEK_FLAG_BACKWARD);
    }
  }
  if (intraOnly(stream.codecpar->codec_id)) {
    for (FrameIndexEntry& entry : index.entries)
      entry.keyFrame = true;
  } else if (index.scanned && index.entries.size() > 1 &&
             std::all_of(index.entries.begin(), index.entries.end(),
                         [](const FrameIndexEntry& entry) { return entry.keyFrame; })) {
    // Every packet flagged: the demuxer had no index and no parser to tell key frames
    // (an AVI without index flags them all), for a codec with frames that build on the
    // ones before. Only the first frame is sure to decode on its own.
    index.keyFlagsTrusted = false;
    for (std::size_t e = 1; e < index.entries.size(); ++e)
      index.entries[e].keyFrame = false;
  }
  return index;
}

}  // namespace kestro
