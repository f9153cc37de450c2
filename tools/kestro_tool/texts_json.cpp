/*
 * Turns the display texts into a single JSON object, key by key in a fixed order. Plain values
 * come first, then the gear texts as an array, then the info labels cut after the last one in use,
 * and the captions last. The keys are string literals, so a field added to or renamed in the
 * struct has to be changed here by hand.
 */
#include "texts_json.h"

namespace kestro::tool {

void writeTextsJson(JsonWriter& json, const DisplayTexts& t) {
  json.beginObject();
  json.key("ticksPerSecond").value(t.ticksPerSecond);
  json.key("frameFactor").value(t.frameFactor);
  json.key("stafImageLeft").value(t.stafImageLeft);
  json.key("viewWidth").value(t.viewWidth);
  json.key("viewHeight").value(t.viewHeight);
  json.key("panelHeight").value(t.panelHeight);
  json.key("dataPath").value(t.dataPath);
  json.key("textForward").value(t.textForward);
  json.key("textNeutral").value(t.textNeutral);
  json.key("textReverse").value(t.textReverse);
  json.key("textStop").value(t.textStop);
  json.key("textPass").value(t.textPass);
  json.key("textStop2").value(t.textStop2);
  json.key("textBrakeRelease").value(t.textBrakeRelease);
  json.key("textPowerOff").value(t.textPowerOff);
  json.key("textApply").value(t.textApply);
  json.key("textMaintain").value(t.textMaintain);
  json.key("textRemove").value(t.textRemove);
  json.key("textHold").value(t.textHold);
  json.key("textHold2").value(t.textHold2);
  json.key("textEb").value(t.textEb);
  json.key("textConst").value(t.textConst);
  json.key("textCars").value(t.textCars);
  json.key("textTrafficSignal").value(t.textTrafficSignal);
  json.key("textDistance1").value(t.textDistance1);
  json.key("textDistance2").value(t.textDistance2);
  json.key("textDoorsLeft").value(t.textDoorsLeft);
  json.key("textDoorsRight").value(t.textDoorsRight);
  // The whole list is written, empty texts included, so a text's position in the array is its
  // index in textGears.
  json.key("textGears").beginArray();
  for (const std::string& text : t.textGears)
    json.value(text);
  json.endArray();

  // Up to the last entry in use: the rows of the last section, or further entries an
  // earlier, longer section left behind.
  std::size_t used = static_cast<std::size_t>(t.infoLabelCount);
  // The scan starts at the count, so used can grow but never drop below it. With a count of 2, six
  // labels and text left in label 4, used becomes 5; labels 2 and 3 are then written as empty
  // strings, which keeps label 4 at its own index.
  for (std::size_t i = used; i < t.infoLabels.size(); ++i) {
    if (!t.infoLabels[i].empty())
      used = i + 1;
  }
  // Written as stored, not as used, so it may be smaller than the length of the array that
  // follows.
  json.key("infoLabelCount").value(t.infoLabelCount);
  json.key("infoLabels").beginArray();
  for (std::size_t i = 0; i < used; ++i)
    json.value(t.infoLabels[i]);
  json.endArray();

  json.key("start1Caption").value(t.start1Caption);
  json.key("goTo1Caption").value(t.goTo1Caption);
  json.key("show1Caption").value(t.show1Caption);
  json.key("controller1Caption").value(t.controller1Caption);
  json.key("saveS1Caption").value(t.saveS1Caption);
  json.endObject();
}

}  // namespace kestro::tool
