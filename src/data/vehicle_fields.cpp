/*
 * Describes a loaded vehicle as constant tables, in which an entry pairs a name with the way to
 * reach one member. Small tables describe the row and part types, and the panel and vehicle tables
 * refer to them, so a nested value is found by going down from table to table. Tables are passed
 * as template arguments, so each must be defined above the one that uses it. Nothing ties a name
 * to its member: renaming the member breaks the build here, but the string stays as it was, and a
 * member left out of its table goes unnoticed by the compiler.
 */
#include "data/vehicle_fields.h"

namespace kestro {
namespace {

using V = FieldsOf<VehicleParams>;

// One row of switchSounds. The vehicle table bounds these rows by switchSoundCount, which
// readSwitchSounds sets: with 3 rows in the file, entries 0..2 are in use and the other seven keep
// their defaults.
constexpr Field<SwitchSoundRow> kSwitchSoundFields[] = {
    FieldsOf<SwitchSoundRow>::value<&SwitchSoundRow::soundNumber>("soundNumber"),
    FieldsOf<SwitchSoundRow>::value<&SwitchSoundRow::speedBound>("speedBound"),
    FieldsOf<SwitchSoundRow>::value<&SwitchSoundRow::switchKind>("switchKind"),
};

using NR = FieldsOf<NotchRow>;
// One row of notchRows, bounded by notchRowCount. The mode of a row is a field of the row itself,
// while modeFirstRow and powerModes are separate members of the vehicle and have their own entries
// there.
constexpr Field<NotchRow> kNotchRowFields[] = {
    NR::value<&NotchRow::startAccel>("startAccel"), NR::value<&NotchRow::ratedAccel>("ratedAccel"),
    NR::value<&NotchRow::ratedSpeed>("ratedSpeed"), NR::value<&NotchRow::powerSpeed>("powerSpeed"),
    NR::value<&NotchRow::decayBase>("decayBase"),   NR::value<&NotchRow::mode>("mode"),
};

// One entry of powerModes, bounded by powerModeCount. That count covers this array only;
// modeFirstRow is listed in the vehicle table without a count member.
constexpr Field<PowerMode> kPowerModeFields[] = {
    FieldsOf<PowerMode>::value<&PowerMode::notchPrefix>("notchPrefix"),
    FieldsOf<PowerMode>::value<&PowerMode::modeLabel>("modeLabel"),
};

using CP = FieldsOf<CurrentPRow>;
// One row of the current-controlled traction. The rows lie inside currentP but their count,
// currentPRowCount, is a member of the vehicle, so the table that uses this one is typed on
// VehicleParams and reaches into currentP through lambdas. A table typed on the type of currentP
// alone could not name the count.
constexpr Field<CurrentPRow> kCurrentPRowFields[] = {
    CP::value<&CurrentPRow::minNotch>("minNotch"),
    CP::value<&CurrentPRow::currentK>("currentK"),
    CP::value<&CurrentPRow::stageSpeed>("stageSpeed"),
    CP::value<&CurrentPRow::stageMark>("stageMark"),
};

// The current-controlled traction with its rows, which its row count outside it bounds.
constexpr Field<VehicleParams> kCurrentPFields[] = {
    V::value<[](const VehicleParams& v) { return v.currentP.maxCurrent; }>("maxCurrent"),
    V::value<[](const VehicleParams& v) { return v.currentP.cpAccel; }>("cpAccel"),
    V::value<[](const VehicleParams& v) { return v.currentP.cpSpeed; }>("cpSpeed"),
    V::rows < [](const VehicleParams& v) -> const auto& {return v.currentP.rows;
}  // namespace
, &VehicleParams::currentPRowCount, kCurrentPRowFields > ("rows"),
};  // namespace kestro

using CB = FieldsOf<CurrentBRow>;
// One row of currentB. Here the rows and their count, currentBRowCount, are both members of the
// vehicle, so plain member pointers are enough and no lambda is needed as for the rows of
// currentP.
constexpr Field<CurrentBRow> kCurrentBFields[] = {
    CB::value<&CurrentBRow::brakeDivisor>("brakeDivisor"),
    CB::value<&CurrentBRow::brakeSpeed>("brakeSpeed"),
    CB::value<&CurrentBRow::brakeMark>("brakeMark"),
};

using ER = FieldsOf<EngineRow>;
// One row of engineRows. The three speeds come before the three efforts, so the speed and the
// effort of the same number are three entries apart: speed2 is entry 1 and effort2 is entry 4.
constexpr Field<EngineRow> kEngineRowFields[] = {
    ER::value<&EngineRow::speed1>("speed1"),   ER::value<&EngineRow::speed2>("speed2"),
    ER::value<&EngineRow::speed3>("speed3"),   ER::value<&EngineRow::effort1>("effort1"),
    ER::value<&EngineRow::effort2>("effort2"), ER::value<&EngineRow::effort3>("effort3"),
};

// One row of engineRates. It is bounded by engineRateCount and not by engineRowCount, so the two
// engine lists may differ in length.
constexpr Field<EngineRate> kEngineRateFields[] = {
    FieldsOf<EngineRate>::value<&EngineRate::rateBase>("rateBase"),
    FieldsOf<EngineRate>::value<&EngineRate::rateSlope>("rateSlope"),
};

using MS = FieldsOf<MotorSoundData>;
// One row of motorSounds. After the file name and play mode come three groups of three, so the
// values numbered 1 are entries 2, 5 and 8, and those numbered 3 are entries 4, 7 and 10.
constexpr Field<MotorSoundData> kMotorSoundFields[] = {
    MS::value<&MotorSoundData::fileName>("fileName"),
    MS::value<&MotorSoundData::playMode>("playMode"),
    MS::value<&MotorSoundData::point1>("point1"),
    MS::value<&MotorSoundData::point2>("point2"),
    MS::value<&MotorSoundData::point3>("point3"),
    MS::value<&MotorSoundData::pitch1>("pitch1"),
    MS::value<&MotorSoundData::pitch2>("pitch2"),
    MS::value<&MotorSoundData::pitch3>("pitch3"),
    MS::value<&MotorSoundData::volume1>("volume1"),
    MS::value<&MotorSoundData::volume2>("volume2"),
    MS::value<&MotorSoundData::volume3>("volume3"),
};

using ES = FieldsOf<EngineSounds>;
// The vehicle has a single engineSounds member and not an array of them, so the vehicle table
// names it as an object, with no count beside it.
constexpr Field<EngineSounds> kEngineSoundFields[] = {
    ES::value<&EngineSounds::idleSound1>("idleSound1"),
    ES::value<&EngineSounds::idleSound2>("idleSound2"),
    ES::value<&EngineSounds::engineStartSound>("engineStartSound"),
    ES::value<&EngineSounds::engineStopSound>("engineStopSound"),
};

using GS = FieldsOf<HensokuSoundData>;
// One row of gearSounds. It differs from a motor sound row in having a gear and only two numbered
// values for each of point, pitch and volume; the types are distinct, so the two cannot share a
// table even where the names agree.
constexpr Field<HensokuSoundData> kGearSoundFields[] = {
    GS::value<&HensokuSoundData::fileName>("fileName"),
    GS::value<&HensokuSoundData::playMode>("playMode"),
    GS::value<&HensokuSoundData::gear>("gear"),
    GS::value<&HensokuSoundData::point1>("point1"),
    GS::value<&HensokuSoundData::point2>("point2"),
    GS::value<&HensokuSoundData::pitch1>("pitch1"),
    GS::value<&HensokuSoundData::pitch2>("pitch2"),
    GS::value<&HensokuSoundData::volume1>("volume1"),
    GS::value<&HensokuSoundData::volume2>("volume2"),
};

using L = FieldsOf<Lamp>;
// Shared by the two panel pictures, the lamps and the rows of otherImages, since all of them are
// of type Lamp. A field added here therefore appears under each of them at once.
constexpr Field<Lamp> kLampFields[] = {
    L::value<&Lamp::fileName>("fileName"),
    L::value<&Lamp::x>("x"),
    L::value<&Lamp::y>("y"),
};

using M = FieldsOf<Meter>;
// Shared by all the needles of the panel. Every needle therefore lists the full set, ammeterMode
// and the two spare values included, whether or not the value matters for that needle.
constexpr Field<Meter> kMeterFields[] = {
    M::value<&Meter::fileName>("fileName"),
    M::value<&Meter::x>("x"),
    M::value<&Meter::y>("y"),
    M::value<&Meter::spare1>("spare1"),
    M::value<&Meter::spare2>("spare2"),
    M::value<&Meter::zeroAngle>("zeroAngle"),
    M::value<&Meter::scale>("scale"),
    M::value<&Meter::scaleLow>("scaleLow"),
    M::value<&Meter::ammeterMode>("ammeterMode"),
};

// Only the size of a picture is described. Any other member of Picture stays out of the tables
// unless it gets an entry here.
constexpr Field<Picture> kPictureSizeFields[] = {
    FieldsOf<Picture>::value<&Picture::width>("width"),
    FieldsOf<Picture>::value<&Picture::height>("height"),
};

using PI = FieldsOf<PatternImage>;
// Shared by the cab signal, notch, gear and digital speed images. The size of the loaded picture
// is an object of its own, kept apart from the size of one pattern: patternWidth is a direct
// entry, while the width of the whole picture is found under "picture", then "width".
constexpr Field<PatternImage> kPatternFields[] = {
    PI::value<&PatternImage::x>("x"),
    PI::value<&PatternImage::y>("y"),
    PI::value<&PatternImage::patternWidth>("patternWidth"),
    PI::value<&PatternImage::patternHeight>("patternHeight"),
    PI::value<&PatternImage::fileName>("fileName"),
    PI::object<&PatternImage::picture, kPictureSizeFields>("picture"),
    PI::value<&PatternImage::readOrder>("readOrder"),
};

using P = FieldsOf<PanelLayout>;
// The cab panel, with its parts described by the lamp, meter and pattern tables above. The clock
// has no table of its own, so its three values are direct entries. cabSignalSpeeds and otherImages
// are bounded by counts that are members of PanelLayout, and each count is listed just ahead of
// what it bounds; a new array with a variable length needs both entries, the count as a value and
// again as the bound.
constexpr Field<PanelLayout> kPanelFields[] = {
    P::object<&PanelLayout::panel, kLampFields>("panel"),
    P::object<&PanelLayout::panel2, kLampFields>("panel2"),
    P::object<&PanelLayout::lampDoor, kLampFields>("lampDoor"),
    P::object<&PanelLayout::lampPower, kLampFields>("lampPower"),
    P::object<&PanelLayout::lampEb, kLampFields>("lampEb"),
    P::object<&PanelLayout::lampGen, kLampFields>("lampGen"),
    P::object<&PanelLayout::lampAir, kLampFields>("lampAir"),
    P::object<&PanelLayout::lampFin, kLampFields>("lampFin"),
    P::object<&PanelLayout::lampEle, kLampFields>("lampEle"),
    P::object<&PanelLayout::lampAts1, kLampFields>("lampAts1"),
    P::object<&PanelLayout::lampAts2, kLampFields>("lampAts2"),
    P::object<&PanelLayout::lampAtsp1, kLampFields>("lampAtsp1"),
    P::object<&PanelLayout::lampAtsp2, kLampFields>("lampAtsp2"),
    P::object<&PanelLayout::lampG, kLampFields>("lampG"),
    P::object<&PanelLayout::lampYg, kLampFields>("lampYg"),
    P::object<&PanelLayout::lampY, kLampFields>("lampY"),
    P::object<&PanelLayout::lampYy, kLampFields>("lampYy"),
    P::object<&PanelLayout::lampR, kLampFields>("lampR"),
    P::object<&PanelLayout::lampFwd, kLampFields>("lampFwd"),
    P::object<&PanelLayout::lampBack, kLampFields>("lampBack"),
    P::object<&PanelLayout::lampConst, kLampFields>("lampConst"),
    P::object<&PanelLayout::lampStop, kLampFields>("lampStop"),
    P::value<&PanelLayout::clockX>("clockX"),
    P::value<&PanelLayout::clockY>("clockY"),
    P::value<&PanelLayout::clockHand>("clockHand"),
    P::object<&PanelLayout::needleSpeed, kMeterFields>("needleSpeed"),
    P::object<&PanelLayout::needleBc, kMeterFields>("needleBc"),
    P::object<&PanelLayout::needleBcLinear, kMeterFields>("needleBcLinear"),
    P::object<&PanelLayout::needleSap, kMeterFields>("needleSap"),
    P::object<&PanelLayout::needleEr, kMeterFields>("needleEr"),
    P::object<&PanelLayout::needleBp, kMeterFields>("needleBp"),
    P::object<&PanelLayout::needleMr, kMeterFields>("needleMr"),
    P::object<&PanelLayout::needleMrLinear, kMeterFields>("needleMrLinear"),
    P::object<&PanelLayout::needleV, kMeterFields>("needleV"),
    P::object<&PanelLayout::needleI, kMeterFields>("needleI"),
    P::object<&PanelLayout::cabSignalImage, kPatternFields>("cabSignalImage"),
    P::value<&PanelLayout::cabSignalSpeedCount>("cabSignalSpeedCount"),
    P::list<&PanelLayout::cabSignalSpeeds, &PanelLayout::cabSignalSpeedCount>("cabSignalSpeeds"),
    P::object<&PanelLayout::notchImageP, kPatternFields>("notchImageP"),
    P::object<&PanelLayout::notchImageB, kPatternFields>("notchImageB"),
    P::object<&PanelLayout::notchImageP2, kPatternFields>("notchImageP2"),
    P::object<&PanelLayout::notchImageB2, kPatternFields>("notchImageB2"),
    P::object<&PanelLayout::gearImage, kPatternFields>("gearImage"),
    P::object<&PanelLayout::gearLeverImage, kPatternFields>("gearLeverImage"),
    P::object<&PanelLayout::digiSpeed, kPatternFields>("digiSpeed"),
    P::value<&PanelLayout::otherImageCount>("otherImageCount"),
    P::rows<&PanelLayout::otherImages, &PanelLayout::otherImageCount, kLampFields>("otherImages"),
};

// The top table: basics, event sounds, power characteristics, then the cab panel. Lists such as
// soundBk, soundBa and soundPa are named without a count member, because the step counts are not
// their entry counts: with 4 brake steps soundBk uses entries 1..4 and soundBa entries 0..4.
// driveSounds and the row arrays do have a count member as their bound. The members of
// VehicleBasics are named through VehicleParams here, so that all entries have the same type and
// can stand in one array.
constexpr Field<VehicleParams> kVehicleFields[] = {
    // basics
    V::value<&VehicleParams::handleType>("handleType"),
    V::value<&VehicleParams::brakeType>("brakeType"),
    V::value<&VehicleParams::brakeType2>("brakeType2"),
    V::value<&VehicleParams::brakeStepCount>("brakeStepCount"),
    V::value<&VehicleParams::powerNotchCount>("powerNotchCount"),
    V::value<&VehicleParams::notchBack>("notchBack"),
    V::value<&VehicleParams::holdPositionFitted>("holdPositionFitted"),
    V::value<&VehicleParams::pull>("pull"),
    V::value<&VehicleParams::constSpeedNotch>("constSpeedNotch"),
    V::value<&VehicleParams::backProtection>("backProtection"),
    V::list<&VehicleParams::brakeRate>("brakeRate"),
    V::value<&VehicleParams::brakeRate2>("brakeRate2"),
    V::value<&VehicleParams::powerDelay>("powerDelay"),
    V::value<&VehicleParams::brakeDelay>("brakeDelay"),
    V::value<&VehicleParams::eBrakeDelay>("eBrakeDelay"),
    V::value<&VehicleParams::powerJerk>("powerJerk"),
    V::value<&VehicleParams::sapDelay>("sapDelay"),
    V::value<&VehicleParams::brakeUp>("brakeUp"),
    V::value<&VehicleParams::brakeDown>("brakeDown"),
    V::value<&VehicleParams::sapUp>("sapUp"),
    V::value<&VehicleParams::sapDown>("sapDown"),
    V::value<&VehicleParams::eBrakeUp>("eBrakeUp"),
    V::value<&VehicleParams::eBrakeDown>("eBrakeDown"),
    V::value<&VehicleParams::eBrakeCurr>("eBrakeCurr"),
    V::value<&VehicleParams::bpReturn>("bpReturn"),
    V::value<&VehicleParams::maxPress>("maxPress"),
    V::value<&VehicleParams::ebPress>("ebPress"),
    V::value<&VehicleParams::sapPress>("sapPress"),
    V::value<&VehicleParams::highAirPress>("highAirPress"),
    V::value<&VehicleParams::lowAirPress>("lowAirPress"),
    V::value<&VehicleParams::engineType>("engineType"),
    V::value<&VehicleParams::doorLock>("doorLock"),
    V::value<&VehicleParams::powerType>("powerType"),
    V::value<&VehicleParams::elecBrakeType>("elecBrakeType"),
    V::value<&VehicleParams::doorType>("doorType"),
    V::value<&VehicleParams::mt>("mt"),
    V::value<&VehicleParams::tt>("tt"),
    V::value<&VehicleParams::tct>("tct"),
    V::value<&VehicleParams::cars>("cars"),
    V::value<&VehicleParams::tons>("tons"),
    V::value<&VehicleParams::ebDevice>("ebDevice"),
    V::value<&VehicleParams::maxSpeed>("maxSpeed"),
    V::value<&VehicleParams::loseElec>("loseElec"),
    V::value<&VehicleParams::elbr>("elbr"),
    V::value<&VehicleParams::mc>("mc"),
    V::value<&VehicleParams::atsType>("atsType"),
    V::value<&VehicleParams::atsAlert>("atsAlert"),
    V::value<&VehicleParams::atsTime>("atsTime"),
    V::value<&VehicleParams::atsCnt>("atsCnt"),
    // sounds of single events
    V::list<&VehicleParams::soundBk>("soundBk"),
    V::list<&VehicleParams::soundBr>("soundBr"),
    V::list<&VehicleParams::soundBa>("soundBa"),
    V::list<&VehicleParams::soundPa>("soundPa"),
    V::list<&VehicleParams::soundPr>("soundPr"),
    V::value<&VehicleParams::soundEb>("soundEb"),
    V::list<&VehicleParams::soundApply>("soundApply"),
    V::value<&VehicleParams::soundAts1>("soundAts1"),
    V::value<&VehicleParams::soundAts2>("soundAts2"),
    V::value<&VehicleParams::soundAts3>("soundAts3"),
    V::value<&VehicleParams::soundAtc>("soundAtc"),
    V::value<&VehicleParams::soundHorn>("soundHorn"),
    V::value<&VehicleParams::soundHorn2>("soundHorn2"),
    V::value<&VehicleParams::soundHorn3>("soundHorn3"),
    V::list<&VehicleParams::soundHorn4>("soundHorn4"),
    V::value<&VehicleParams::hornAir>("hornAir"),
    V::value<&VehicleParams::soundDoorOpen>("soundDoorOpen"),
    V::value<&VehicleParams::soundDoorClose>("soundDoorClose"),
    V::value<&VehicleParams::soundEBring>("soundEBring"),
    V::value<&VehicleParams::soundSqueak>("soundSqueak"),
    V::value<&VehicleParams::cpStart>("cpStart"),
    V::value<&VehicleParams::cpCnt>("cpCnt"),
    V::value<&VehicleParams::cpEnd>("cpEnd"),
    V::value<&VehicleParams::soundStop>("soundStop"),
    V::value<&VehicleParams::soundBuzzer>("soundBuzzer"),
    V::value<&VehicleParams::soundDepSign>("soundDepSign"),
    V::value<&VehicleParams::soundAtsWarn>("soundAtsWarn"),
    V::value<&VehicleParams::switchSoundCount>("switchSoundCount"),
    V::rows<&VehicleParams::switchSounds, &VehicleParams::switchSoundCount, kSwitchSoundFields>(
        "switchSounds"),
    // power characteristics
    V::value<&VehicleParams::notchRowCount>("notchRowCount"),
    V::rows<&VehicleParams::notchRows, &VehicleParams::notchRowCount, kNotchRowFields>("notchRows"),
    V::list<&VehicleParams::modeFirstRow>("modeFirstRow"),
    V::value<&VehicleParams::powerModeCount>("powerModeCount"),
    V::rows<&VehicleParams::powerModes, &VehicleParams::powerModeCount, kPowerModeFields>(
        "powerModes"),
    V::group<kCurrentPFields>("currentP"),
    V::value<&VehicleParams::currentPRowCount>("currentPRowCount"),
    V::list<&VehicleParams::brakeCurrentLimit>("brakeCurrentLimit"),
    V::value<&VehicleParams::currentBRowCount>("currentBRowCount"),
    V::rows<&VehicleParams::currentB, &VehicleParams::currentBRowCount, kCurrentBFields>(
        "currentB"),
    V::value<&VehicleParams::engineRowCount>("engineRowCount"),
    V::rows<&VehicleParams::engineRows, &VehicleParams::engineRowCount, kEngineRowFields>(
        "engineRows"),
    V::value<&VehicleParams::engineRateCount>("engineRateCount"),
    V::rows<&VehicleParams::engineRates, &VehicleParams::engineRateCount, kEngineRateFields>(
        "engineRates"),
    V::value<&VehicleParams::gearType>("gearType"),
    V::value<&VehicleParams::motorSoundCount>("motorSoundCount"),
    V::rows<&VehicleParams::motorSounds, &VehicleParams::motorSoundCount, kMotorSoundFields>(
        "motorSounds"),
    V::object<&VehicleParams::engineSounds, kEngineSoundFields>("engineSounds"),
    V::value<&VehicleParams::gearSoundCount>("gearSoundCount"),
    V::rows<&VehicleParams::gearSounds, &VehicleParams::gearSoundCount, kGearSoundFields>(
        "gearSounds"),
    V::value<&VehicleParams::driveSoundCount>("driveSoundCount"),
    V::list<&VehicleParams::driveSounds, &VehicleParams::driveSoundCount>("driveSounds"),
    // the cab panel
    V::object<&VehicleParams::panelLayout, kPanelFields>("panelLayout"),
};

}  // namespace

// The way in for other code, since the tables themselves are in the unnamed namespace and cannot
// be named from outside.
FieldTable<VehicleParams> vehicleFields() {
  // The array converts to the return type here. It has static storage, so the result stays valid
  // for the whole run even where it only refers to the entries, and calling this again builds no
  // new table.
  return kVehicleFields;
}

}  // namespace kestro
