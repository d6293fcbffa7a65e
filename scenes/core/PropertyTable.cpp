/*
 * Translates between property names and codes through one array, in which a property's code is its
 * position plus one. Scripts' spelling may differ in case; the way back gives the spelling in the
 * array.
 */
#include "scenes/core/PropertyTable.h"

#include <strings.h>

namespace vxscene {
namespace {

// The order fixes the codes: a name put in the middle shifts the code of each name after it, so
// the array must stay in step with the codes used elsewhere. A list shorter than kPropertyCount
// would still compile, but leave null entries that neither function below checks for.
const char* const kPropertyNames[kPropertyCount] = {
    "Info", "Level", "Collision", "Active", "XPos", "YPos", "Width", "Height", "Visible",
    "OriginX", "OriginY", "FlipX", "FlipY", "Opacity", "CanFloat", "Sensitive", "FromX", "FromY",
    "DX", "DY", "RegionLeft", "RegionTop", "RegionRight", "RegionBottom", "Flip", "EnableFlipX",
    "EnableFlipY", "Return", "Random", "Speed", "AngleIncrease", "LineIncreasement", "MaxPoint",
    "DAngle", "OriginScaleX", "OriginScaleY", "MaxScaleX", "MaxScaleY", "DScaleX", "DScaleY",
    "ToX", "ToY", "MaxFrames", "PlayFrom", "PlayTo", "Increasement", "MoveReturn", "LoopCount",
    "AutoDie", "ScaleFrom", "ScaleTo", "Scale", "Rebirth", "MinIndex", "MaxIndex", "CurrentIndex",
    "MinScale", "MaxScale", "CurrentScale", "Reverse", "MinMerge", "MaxMerge", "Frames",
    "UpDownStyle", "Downed", "GroupID", "NormalStart", "NormalEnd", "HotStart", "HotEnd",
    "PressedStart", "PressedEnd", "Recycled", "SyncWith", "SyncNormal", "SyncHot", "SyncPressed",
    "@Value1", "@Value2", "@Value3", "@EventValue1", "Tag", "Pose", "Boundary", "@Object",
    "ForcePlay", "PoseIndex", "Fast", "@EventValue2", "Maximum", "Interval", "FontName", "Bold",
    "Italic", "Underline", "Size", "Value", "UseDibFont", "UseValue", "MousePressed", "MouseIn",
    "Position", "Max", "EnableIdle", "EnableGoing", "EnableGuide", "IdleInterval", "GuideInterval",
    "LeftBound", "RightBound", "RepeatTime", "Speaking", "Equal", "Char", "Data",
    "EnableClickEvent", "EnableCollideEvent", "EnableEndEvent", "FX", "FY", "DibID", "Clickable",
    "Identifier", "Event", "Angle", "@Hour", "@Minute", "@Second", "@Milisecond", "Frame", "Text",
    "Container", "HotData", "Parent", "Name", "Color", "FontColor", "OutlineColor", "ShadowColor",
    "BorderColor", "BorderSize", "Alignment", "OneChar", "UpperCase", "CaseSensitive",
    "IgnoreSigns", "English", "@EventString", "@ODFField", "Recno", "Reccount", "ODFPath",
    "Filename", "IndexPath", "IndexFilename", "@DataPath", "Store1", "Store2", "@PositionX",
    "@PositionY", "OnGround", "@CharPath", "@ScenePath", "NewItem", "ItemIndex", "@CurrentX",
    "@CurrentY", "ItemData", "Count", "TextWidth", "TextHeight", "EnableRegion", "EnableEnterKey",
    "ReadOnly", "ShowHighlight", "Pausing", "Sounding", "@Result", "Shadow", "Outline", "Path",
    "@ThisIsSubScene", "IsInView", "Repeat", "Deleted"};

}  // namespace

// Compares names one by one, ignoring case and counting a leading @ as part of the name. "xpos"
// matches the entry at index 4 and gives 5.
int PropertyCode(const std::string& name) {
  for (int i = 0; i < kPropertyCount; ++i)
    if (strcasecmp(name.c_str(), kPropertyNames[i]) == 0) return i + 1;
  // 0 is no property's code, so it can stand for an unknown name; TPropTable::Find answers it with
  // null.
  return 0;
}

// The reverse of PropertyCode: 5 reads index 4, "XPos". A code outside 1 to kPropertyCount, 0
// included, gives an empty name.
std::string PropertyName(int code) {
  return code >= 1 && code <= kPropertyCount ? kPropertyNames[code - 1] : "";
}

}  // namespace vxscene
