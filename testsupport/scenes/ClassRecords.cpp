/*
 * Builds the class part of scene object records as raw bytes, each paired with the type code and
 * scene version it is to be read under. Some samples are written field by field with a byte
 * writer, so that the order and width of the calls are the layout itself; others fill a field
 * structure and leave the layout to the scene writer. Tests take a whole list or pick a sample by
 * its name, which also ties it to its check, so names must stay unique within a list.
 */
#include "testsupport/scenes/ClassRecords.h"

#include <stdexcept>

#include "scenes/files/SceneFile.h"
#include "scenes/objects/AniExternalObj.h"
#include "scenes/objects/DibButton.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FrameMovies.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/objects/PlayerObjects.h"
#include "scenes/widgets/DialogObj.h"
#include "scenes/widgets/DibFontObj.h"
#include "scenes/widgets/HotrackObj.h"
#include "scenes/widgets/LabelObj.h"
#include "scenes/widgets/ListObj.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "scenes/widgets/TableObj.h"
#include "scenes/widgets/TextBoxObj.h"
#include "scenes/widgets/TimerObj.h"
#include "testsupport/scenes/SceneTesting.h"
#include "ui/hotrack/HotTrackPage.h"

namespace vxscene::testing {
namespace {

// A label record up to ShadowColor; version 4 adds the four words after it.
writer::TByteWriter LabelData() {
  // Returned as an open writer instead of bytes, so that the caller can go on: the version 4
  // sample appends 2, 3, 0 and 5, the version 3 sample takes the bytes as they are.
  writer::TByteWriter data;
  data.I16(-12).U8(0).U8(1).ScriptText("Times New Roman").I16(20).U8(0).U8(1).U8(0);
  data.U32(0x00FF00).U8(1).U32(0x0000FF).U8(0).U32(0x808080);
  return data;
}

// A hot-track record: the scroll bar's name, then the page block.
writer::TBytes HotrackData() {
  auto picture = SolidPicture8(8, 30, 2);
  // Built ahead of the record because its byte count is written in front of it. The count comes
  // from the block itself, so a change of picture or track keeps the two in step.
  const std::vector<BYTE> block = WriteDibTrackPage(picture.get(), {{{1, 2, 3, 4}, "12"}});
  writer::TByteWriter data;
  data.SoundName("Bar").I32(std::int32_t(block.size())).Append(block);
  return data.Bytes();
}

// A list record with no field at its default.
writer::TBytes ListData() {
  writer::TListFields fields;
  fields.FontName = "Arial";
  fields.Size = 16;
  fields.Bold = 0;
  fields.Italic = 1;
  // No byte repeats among the four colours of this record, from 0x11 to 0xCC, so a check can tell
  // two swapped colours or a reversed byte order.
  fields.FontColor = 0x112233;
  fields.SelectedTextColor = 0x445566;
  fields.LineColor = 0x778899;
  fields.UseDibFont = 1;
  fields.TextIndent = 12;
  fields.ShowNumbers = 0;
  fields.NumberColor = 0xAABBCC;
  fields.ShowLines = 0;
  fields.BarInNumberColor = 1;
  fields.AutoHeight = 0;
  fields.ItemHeight = 18;
  fields.ScrollBarName = "Bar";
  // Calls the scene writer's function of the same name, not this one.
  return writer::ListData(fields);
}

}  // namespace

// The order and width of the writer calls matter beyond the values: damaged-field tests overwrite
// bytes at fixed offsets in a sample, so a field inserted or widened here moves all that follow.
// In the timer sample the 16-bit 0xBEEF starts at offset 3, behind a 16-bit and an 8-bit field.
// The dialog sample starts with 2 and then holds two groups of a number and two strings, before a
// closing 12.
std::vector<TRecordSample> WidgetRecordSamples() {
  return {
      {"timer", SOT_TIMER, SCENE_VERSION4, writer::TByteWriter().I16(25).U8(0).U16(0xBEEF).U16(7).Bytes()},
      {"scroll bar", SOT_SCROLLBAR, SCENE_VERSION4,
       writer::TByteWriter().I16(1).I16(2).I16(-1).I16(30).SoundName("Page").Bytes()},
      {"scroll bar without a link", SOT_SCROLLBAR, SCENE_VERSION4,
       writer::TByteWriter().I16(-1).I16(-1).I16(-1).I16(0).U16(0).Bytes()},
      {"dialog", SOT_DIALOG, SCENE_VERSION4,
       writer::TByteWriter()
           .U16(2)
           .I16(4)
           .SoundName("Say 1")
           .SoundName("")
           .I16(-1)
           .SoundName("")
           .SoundName("x := 2")
           .I16(12)
           .Bytes()},
      {"label v4", SOT_LABEL, SCENE_VERSION4, LabelData().I16(2).I16(3).I16(0).I16(5).Bytes()},
      {"label v3", SOT_LABEL, SCENE_VERSION3, LabelData().Bytes()},
      {"table-bound object", 38, SCENE_VERSION4,
       writer::TByteWriter()
           .ScriptText("Data")
           .ScriptText("none.odf")
           .ScriptText("")
           .ScriptText("none.idx")
           .U8(0)
           .Bytes()},
      {"hot-track page", SOT_HOTRACK, SCENE_VERSION4, HotrackData()},
      {"text box", SOT_TEXT, SCENE_VERSION4,
       writer::TByteWriter()
           .SoundName("Arial")
           .I16(18)
           .U8(0)
           .U8(1)
           .U32(0x0000FF)
           .U8(0)
           .I16(-2)
           .U32(0x00FF00)
           .U8(0)
           .U32(0x123456)
           .I16(2)
           .U8(1)
           .U32(0xABCDEF)
           .U8(1)
           .U32(0x808080)
           .U8(1)
           .U8(0)
           .U8(1)
           .U8(1)
           .U8(1)
           .Bytes()},
      {"list", SOT_LIST, SCENE_VERSION4, ListData()},
      {"list with empty strings", SOT_LIST, SCENE_VERSION4,
       writer::TByteWriter()
           .U16(0)
           .I16(14)
           .U8(1)
           .U8(0)
           .U32(0)
           .U32(0)
           .U32(0)
           .U8(0)
           .I16(30)
           .U8(1)
           .U32(0)
           .U8(1)
           .U8(0)
           .U8(1)
           .I16(20)
           .ScriptText("")
           .Bytes()},
      {"bitmap-font object", SOT_DIBFONT, SCENE_VERSION4,
       writer::TByteWriter()
           .ScriptText("fonts\\big.dff")
           .U32(0xFF)
           .U8(1)
           .U32(0xFFFF)
           .U8(1)
           .U32(7)
           .I16(-2)
           .Bytes()},
  };
}

// Each set of fields is filled once and written for two versions, so the samples of a pair differ
// only by what the version changes. Fields not set here keep the writer's defaults.
std::vector<TRecordSample> ObjectRecordSamples() {
  writer::TButtonFields button;
  button.UpDownStyle = 1;
  button.GroupID = 5;
  button.NormalEnd = 3;
  button.Identifier = -7;
  writer::TMoveButtonFields move;
  move.DX = 2;
  move.SyncWith = 0;
  move.UpDownStyle = 0;
  writer::TMovieFields movie;
  movie.MaxFrames = 6;
  movie.PlayTo = 5;
  movie.LoopCount = 2;
  writer::TFrameMovieFields frames;
  frames.MaxFrames = 3;
  frames.PlayTo = 2;
  frames.Entries = {{1, 2, 10, 20}, {3, 1, 30, 40}};
  // The version stands twice in most rows and must agree: the one in the sample becomes the
  // version of the scene around the record, the one passed to the writer shapes the data. Marker
  // and host object data take no version; the two host object samples are made by the same call
  // and differ in the scene version alone.
  return {
      {"button v4", SOT_BUTTON, SCENE_VERSION4, writer::ButtonData(button, SCENE_VERSION4)},
      {"button v2", SOT_BUTTON, SCENE_VERSION2, writer::ButtonData(button, SCENE_VERSION2)},
      {"moving button v4", SOT_MOVEBUTTON, SCENE_VERSION4,
       writer::MoveButtonData(button, move, SCENE_VERSION4)},
      {"moving button v1", SOT_MOVEBUTTON, SCENE_VERSION1,
       writer::MoveButtonData(button, move, SCENE_VERSION1)},
      {"movie v4", SOT_MOVIE, SCENE_VERSION4, writer::MovieData(movie, SCENE_VERSION4)},
      {"movie v2", SOT_MOVIE, SCENE_VERSION2, writer::MovieData(movie, SCENE_VERSION2)},
      {"frame movie v4", SOT_MOVIEEX, SCENE_VERSION4, writer::FrameMovieData(frames, SCENE_VERSION4)},
      {"frame movie v2", SOT_MOVIEEX, SCENE_VERSION2, writer::FrameMovieData(frames, SCENE_VERSION2)},
      {"marker v3", SOT_MARKER, SCENE_VERSION3, writer::MarkerData()},
      {"host object v4", SOT_EXTERNAL, SCENE_VERSION4, writer::ExternalData(9)},
      {"host object v1", SOT_EXTERNAL, SCENE_VERSION1, writer::ExternalData(9)},
  };
}

// Returns a copy of the first sample whose name matches exactly. An unknown name throws, so a
// mistyped one stops the test instead of giving it an empty record to read.
TRecordSample RecordSample(const std::vector<TRecordSample>& samples, const std::string& name) {
  for (const TRecordSample& sample : samples) {
    // The std::string on the left makes this a comparison of text, not of pointers.
    if (name == sample.Name) return sample;
  }
  throw std::invalid_argument("no record sample named " + name);
}

}  // namespace vxscene::testing
