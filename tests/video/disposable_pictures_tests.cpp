#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/ffmpeg/disposable_pictures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace kestro {
namespace {

std::filesystem::path videoFile(const std::string& file) {
  return std::filesystem::path(KESTRO_TEST_VIDEO_DIR) / file;
}

struct Packet {
  std::int64_t pts = 0;  // its place in the file
  bool key = false;
  std::vector<std::uint8_t> bytes;
};

struct Stream {
  NalCodec codec = NalCodec::kOther;
  std::vector<std::uint8_t> extradata;
  std::vector<Packet> packets;
  // Presentation times of the pictures the decoder gives with its non-reference
  // pictures skipped: the reference pictures.
  std::set<std::int64_t> references;
};

// Every packet of the file's video stream, and which of them FFmpeg's own decoder takes
// for references.
Stream readStream(const std::filesystem::path& file) {
  Stream stream;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0)
    return stream;
  avformat_find_stream_info(format, nullptr);
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (index < 0) {
    avformat_close_input(&format);
    return stream;
  }
  const AVCodecParameters& parameters = *format->streams[index]->codecpar;
  stream.codec = parameters.codec_id == AV_CODEC_ID_H264   ? NalCodec::kH264
                 : parameters.codec_id == AV_CODEC_ID_HEVC ? NalCodec::kHevc
                                                           : NalCodec::kOther;
  stream.extradata.assign(parameters.extradata, parameters.extradata + parameters.extradata_size);
  AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(parameters.codec_id));
  avcodec_parameters_to_context(codec, &parameters);
  codec->thread_count = 1;
  codec->skip_frame = AVDISCARD_NONREF;
  avcodec_open2(codec, codec->codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const auto drain = [&] {
    while (avcodec_receive_frame(codec, frame) == 0) {
      stream.references.insert(frame->pts);
      av_frame_unref(frame);
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == index) {
      // Numbered in file order, the decoder carrying the number to the picture (an AVI
      // packet has no presentation time of its own).
      packet->pts = static_cast<std::int64_t>(stream.packets.size());
      stream.packets.push_back({packet->pts,
                                (packet->flags & AV_PKT_FLAG_KEY) != 0,
                                {packet->data, packet->data + packet->size}});
      avcodec_send_packet(codec, packet);
      drain();
    }
    av_packet_unref(packet);
  }
  avcodec_send_packet(codec, nullptr);
  drain();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return stream;
}

// On the camera-like files (length-prefixed units in MP4 and MKV, start codes in AVI) a
// packet is disposable exactly when FFmpeg's decoder, skipping non-reference pictures,
// gives no picture of it.
TEST(DisposablePictures, AreTheNonReferencePicturesOfRealFiles) {
  for (const std::string file : {"h264_long.mp4", "h264_long.mkv", "hevc_long.mp4", "h264.avi"}) {
    SCOPED_TRACE(file);
    const Stream stream = readStream(videoFile(file));
    ASSERT_FALSE(stream.packets.empty());
    const DisposablePictures pictures(stream.codec, stream.extradata);
    int disposable = 0;
    for (const Packet& packet : stream.packets) {
      SCOPED_TRACE(testing::Message() << "packet " << packet.pts);
      const bool expected = !stream.references.contains(packet.pts);
      EXPECT_EQ(pictures.disposable(packet.bytes), expected);
      if (packet.key) {
        EXPECT_FALSE(pictures.disposable(packet.bytes));
      }
      disposable += expected ? 1 : 0;
    }
    EXPECT_GT(disposable, 3);  // the encoder placed B-frames where it saw fit
  }
}

// What cannot be read for sure is taken for a reference.
TEST(DisposablePictures, TakeWhatTheyCannotReadForAReference) {
  const std::vector<std::uint8_t> avcC = {1, 0x64, 0, 0x1F, 0xFF, 0xE0, 0};  // 4-byte lengths
  const std::vector<std::uint8_t> annexB;
  // H.264 unit headers: a non-reference slice (type 1, nal_ref_idc 0), a reference one.
  constexpr std::uint8_t kNonReference = 0x01;
  constexpr std::uint8_t kReference = 0x41;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> extradata;
    std::vector<std::uint8_t> packet;
    bool disposable;
  };
  const Case cases[] = {
      {"one non-reference slice", avcC, {0, 0, 0, 2, kNonReference, 0x88}, true},
      {"a reference slice beside it",
       avcC,
       {0, 0, 0, 2, kNonReference, 0x88, 0, 0, 0, 2, kReference, 0x88},
       false},
      {"no picture unit (an SEI only)", avcC, {0, 0, 0, 2, 0x06, 0x05}, false},
      {"a length beyond the packet", avcC, {0, 0, 0, 9, kNonReference, 0x88}, false},
      {"a zero length", avcC, {0, 0, 0, 0, 0, 0, 0, 2, kNonReference, 0x88}, false},
      {"a cut length prefix", avcC, {0, 0, 0, 2, kNonReference, 0x88, 0, 0}, false},
      {"an empty packet", avcC, {}, false},
      {"a multi-view extension unit",
       avcC,
       {0, 0, 0, 2, kNonReference, 0x88, 0, 0, 0, 2, 0x14, 0x88},
       false},
      {"start codes, non-reference",
       annexB,
       {0, 0, 0, 1, 0x09, 0xF0, 0, 0, 1, kNonReference, 0x88},
       true},
      {"start codes, reference", annexB, {0, 0, 1, kReference, 0x88}, false},
      {"no start code", annexB, {kNonReference, 0x88, 0x00}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DisposablePictures(NalCodec::kH264, c.extradata).disposable(c.packet), c.disposable);
  }
  // HEVC: a TRAIL_N slice (type 0) with one temporal layer is disposable; with the number
  // of layers unknown or more than one, or another codec, nothing is.
  std::vector<std::uint8_t> hvcC(23, 0);
  hvcC[0] = 1;
  const std::vector<std::uint8_t> trailN = {0, 0, 0, 3, 0x00, 0x01, 0xAF};
  for (const auto& [layers, disposable] : {std::pair{1, true}, {0, false}, {2, false}}) {
    SCOPED_TRACE(testing::Message() << layers << " temporal layers");
    hvcC[21] = static_cast<std::uint8_t>((layers << 3) | 3);
    EXPECT_EQ(DisposablePictures(NalCodec::kHevc, hvcC).disposable(trailN), disposable);
  }
  const std::vector<std::uint8_t> slice = {0, 0, 0, 2, kNonReference, 0x88};
  EXPECT_FALSE(DisposablePictures(NalCodec::kOther, avcC).disposable(slice));
}

}  // namespace
}  // namespace kestro
