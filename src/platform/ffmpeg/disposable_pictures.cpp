#include "platform/ffmpeg/disposable_pictures.h"

namespace kestro {
namespace {

// An avcC or hvcC record begins with its version, 1; a start code with a zero byte.
bool isConfigurationRecord(std::span<const std::uint8_t> extradata, std::size_t minimumSize) {
  return extradata.size() >= minimumSize && extradata[0] == 1;
}

// H.264 unit header: forbidden bit, nal_ref_idc (2 bits), nal_unit_type (5 bits).
// Picture units are types 1 to 5; 14, 20 and 21 carry scalable or multi-view pictures,
// whose references are not told by this header alone.
enum class Unit { kOther, kDisposablePicture, kReferencePicture, kUnknown };

Unit h264Unit(std::span<const std::uint8_t> unit) {
  const int type = unit[0] & 0x1F;
  if (type == 14 || type == 20 || type == 21)
    return Unit::kUnknown;
  if (type < 1 || type > 5)
    return Unit::kOther;
  return (unit[0] & 0x60) == 0 ? Unit::kDisposablePicture : Unit::kReferencePicture;
}

// HEVC unit header: forbidden bit, nal_unit_type (6 bits), layer (6 bits), temporal id
// plus one (3 bits). Picture units are types 0 to 31; of those below 16 the even ones are
// the sub-layer non-reference pictures (TRAIL_N, TSA_N, STSA_N, RADL_N, RASL_N and the
// reserved N types), which with one temporal layer nothing is built on.
Unit hevcUnit(std::span<const std::uint8_t> unit) {
  if (unit.size() < 2)
    return Unit::kUnknown;
  const int type = (unit[0] >> 1) & 0x3F;
  const int layer = ((unit[0] & 1) << 5) | (unit[1] >> 3);
  if (type > 31)
    return Unit::kOther;
  if (layer != 0)
    return Unit::kUnknown;
  return type < 16 && type % 2 == 0 ? Unit::kDisposablePicture : Unit::kReferencePicture;
}

}  // namespace

DisposablePictures::DisposablePictures(NalCodec codec, std::span<const std::uint8_t> extradata) {
  switch (codec) {
    case NalCodec::kH264:
      // avcC: version, profile, compatibility, level, then 6 reserved bits and the
      // length size less one.
      codec_ = codec;
      lengthSize_ = isConfigurationRecord(extradata, 7) ? (extradata[4] & 3) + 1 : 0;
      break;
    case NalCodec::kHevc:
      // hvcC byte 21: constant frame rate (2 bits), number of temporal layers (3 bits;
      // 0: not known), temporal nesting (1 bit), length size less one (2 bits).
      if (isConfigurationRecord(extradata, 23) && ((extradata[21] >> 3) & 7) == 1) {
        codec_ = codec;
        lengthSize_ = (extradata[21] & 3) + 1;
      }
      break;
    case NalCodec::kOther:
      break;
  }
}

template <class Visit>
bool DisposablePictures::forEachUnit(std::span<const std::uint8_t> packet, Visit&& visit) const {
  if (lengthSize_ > 0) {
    std::size_t at = 0;
    const auto prefix = static_cast<std::size_t>(lengthSize_);
    while (at < packet.size()) {
      if (packet.size() - at < prefix)
        return false;
      std::size_t length = 0;
      for (std::size_t i = 0; i < prefix; ++i)
        length = (length << 8) | packet[at + i];
      at += prefix;
      if (length == 0 || length > packet.size() - at)
        return false;
      visit(packet.subspan(at, length));
      at += length;
    }
    return true;
  }
  // Start codes (0, 0, 1) cannot occur inside a unit: its bytes are escaped against them.
  bool any = false;
  for (std::size_t i = 0; i + 3 < packet.size(); ++i) {
    if (packet[i] == 0 && packet[i + 1] == 0 && packet[i + 2] == 1) {
      visit(packet.subspan(i + 3));
      any = true;
      i += 2;
    }
  }
  return any;
}

bool DisposablePictures::disposable(std::span<const std::uint8_t> packet) const {
  if (codec_ == NalCodec::kOther)
    return false;
  bool pictures = false;
  bool references = false;
  const bool parsed = forEachUnit(packet, [&](std::span<const std::uint8_t> unit) {
    const Unit kind = codec_ == NalCodec::kH264 ? h264Unit(unit) : hevcUnit(unit);
    pictures = pictures || kind == Unit::kDisposablePicture;
    references = references || kind == Unit::kReferencePicture || kind == Unit::kUnknown;
  });
  return parsed && pictures && !references;
}

}  // namespace kestro
