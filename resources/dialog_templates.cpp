/*
 * Describes the program's three dialogs as data and finds them by resource id. Each builder
 * function returns one template by value, and FindDialogTemplate keeps them in a static array
 * built on its first call. The control ids are the link to the dialog classes, which attach their
 * objects and button handlers by the same numbers. Changing a position here affects only the
 * layout, while changing an id cuts the control off from its class.
 */
#include "resources/dialog_templates.h"

#include <array>

#include "platform/owl/file_dialog_template.h"
#include "resources/resource_ids.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::FileDialogTemplate;
using platform::kAutoCheck;
using platform::kCaptionBar;
using platform::kDefaultButton;
using platform::kModalFrame;
using platform::kNotifies;
using platform::kRightAligned;
using platform::kScrollsAcross;
using platform::kSortedRows;
using platform::kSystemMenu;

constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kFrame = ControlKind::Frame;
constexpr ControlKind kCheck = ControlKind::CheckBox;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kList = ControlKind::ListBox;
// Given to the labels and frames, which no dialog class needs to find by id.
constexpr int kNone = platform::kNoControlId;

// Positions and sizes are in dialog units: {x, y, width, height}.

DialogTemplate Preferences() {
  // The order of the rows does not set the order of transfer; the constructor of PellagoPref does
  // that. The range "(2 - 9)" in the label is only text: RefusedEntry in prefs/preferences.cpp
  // does the checking, so change both together. The letters after & are the buttons' access keys
  // and must differ within the dialog: here W, B, R, O and C. A frame has to enclose its group by
  // its numbers alone: the first one covers x 8 to 177 and y 14 to 49, and its last check box ends
  // at x 171 and y 46.
  return {kPreferencesDialog,
          "Pellago Preferences",
          "System",
          10,
          {7, 36, 250, 178},
          kModalFrame | kCaptionBar,
          {
              {kNone, kLabel, "Hide When Minimized:", {9, 6, 92, 8}},
              {kNone, kFrame, "", {8, 14, 169, 35}},
              {kHideControlPadCheck, kCheck, "Control Pad", {13, 16, 59, 9}, kAutoCheck},
              {kHideVScreensCheck, kCheck, "Virtual Screen Manager", {81, 16, 88, 9}, kAutoCheck},
              {kHideClockCheck, kCheck, "Clock", {13, 27, 59, 8}, kAutoCheck},
              {kHideLaunchCheck, kCheck, "Launch Items", {81, 27, 88, 8}, kAutoCheck},
              {kHideViewerCheck, kCheck, "Drag and View", {13, 37, 66, 9}, kAutoCheck},
              {kHidePrinterCheck, kCheck, "Drag and Print", {81, 37, 90, 9}, kAutoCheck},
              {kNone, kLabel, "Number Of Virtual Screens:        (2 - 9)", {9, 53, 131, 8}},
              {kNumVScreensEdit, kEdit, "", {143, 51, 34, 12}},
              {kNone, kLabel, "Viewer Program:", {9, 67, 55, 8}},
              {kViewerProgramEdit, kEdit, "", {66, 65, 111, 12}, kScrollsAcross},
              {kViewerBrowseButton, kButton, "Bro&wse", {197, 64, 39, 14}},
              {kNone, kLabel, "Sound:", {9, 77, 46, 8}},
              {kNone, kFrame, "", {8, 85, 232, 48}},
              {kSoundEnabledCheck, kCheck, "Enabled", {13, 88, 55, 8}, kAutoCheck},
              {kNone, kLabel, "Alarm Sound:", {13, 103, 50, 8}, kRightAligned},
              {kAlarmSoundEdit, kEdit, "", {65, 101, 123, 12}, kScrollsAcross},
              {kAlarmBrowseButton, kButton, "&Browse", {198, 100, 38, 14}},
              {kNone, kLabel, "Startup Sound:", {12, 119, 51, 8}, kRightAligned},
              {kStartupSoundEdit, kEdit, "", {65, 117, 123, 12}, kScrollsAcross},
              {kStartupBrowseButton, kButton, "B&rowse", {198, 116, 38, 14}},
              {kNone, kLabel, "Display Options:", {9, 135, 65, 8}},
              {kNone, kFrame, "", {8, 143, 232, 32}},
              {kAlwaysOnTopCheck, kCheck, "Always On Top", {13, 146, 65, 8}, kAutoCheck},
              {kNone, kLabel, "Display Font:", {15, 161, 48, 8}, kRightAligned},
              {kFontFaceEdit, kEdit, "", {65, 159, 113, 12}, kScrollsAcross},
              {kNone, kLabel, "Size:", {181, 161, 21, 8}, kRightAligned},
              {kFontSizeEdit, kEdit, "", {204, 159, 32, 12}},
              {kOkButton, kButton, "&Ok", {193, 14, 46, 19}, kDefaultButton},
              {kCancelButton, kButton, "&Cancel", {193, 36, 46, 19}},
          }};
}

DialogTemplate Maintenance() {
  // Neither list has kSortedRows, since sorting would undo what Move Up and Move Down do. The
  // buttons of each column touch, each y being the one above plus its height: 80 + 15 = 95, then
  // 95 + 14 = 109, down to 137 + 14 = 151, where the items list also ends (86 + 65). A button made
  // taller therefore needs the ones below it moved. The access keys in use are H, W, E, O, C, U,
  // N, D and B; the four Move buttons have none.
  return {kMaintenanceDialog,
          "Launch List Maintenance",
          "System",
          10,
          {18, 29, 203, 231},
          kModalFrame | kCaptionBar,
          {
              {kNone, kLabel, "Launch Lists:", {11, 2, 51, 8}},
              {kListsList, kList, "", {11, 11, 59, 64}, kNotifies},
              {kChangeListButton, kButton, "C&hange", {79, 6, 45, 14}},
              {kNewListButton, kButton, "Ne&w", {79, 20, 45, 14}},
              {kDeleteListButton, kButton, "D&elete", {79, 34, 45, 14}},
              {kListUpButton, kButton, "Move Up", {79, 48, 45, 14}},
              {kListDownButton, kButton, "Move Down", {79, 62, 45, 14}},
              {kOkButton, kButton, "&Ok", {138, 13, 53, 18}, kDefaultButton},
              {kCancelButton, kButton, "&Cancel", {138, 40, 53, 18}},
              {kNone, kLabel, "Launch List Items:", {11, 77, 74, 8}},
              {kItemsList, kList, "", {11, 86, 118, 65}, kNotifies},
              {kUpdateItemButton, kButton, "&Update", {138, 80, 53, 15}},
              {kNewItemButton, kButton, "&New", {138, 95, 53, 14}},
              {kDeleteItemButton, kButton, "&Delete", {138, 109, 53, 14}},
              {kItemUpButton, kButton, "Move Up", {138, 123, 53, 14}},
              {kItemDownButton, kButton, "Move Down", {138, 137, 53, 14}},
              {kNone, kLabel, "Item Detail:", {11, 153, 105, 8}},
              {kNone, kFrame, "", {10, 161, 181, 65}},
              {kNone, kLabel, "Title:", {15, 162, 122, 8}},
              {kTitleEdit, kEdit, "", {14, 170, 126, 12}, kScrollsAcross},
              {kPathBrowseButton, kButton, "&Browse", {144, 168, 39, 15}},
              {kNone, kLabel, "Path:", {15, 182, 66, 8}},
              {kPathEdit, kEdit, "", {14, 190, 169, 12}, kScrollsAcross},
              {kNone, kLabel, "Working Directory:", {15, 202, 82, 8}},
              {kWorkDirEdit, kEdit, "", {14, 210, 170, 12}, kScrollsAcross},
          }};
}

DialogTemplate SoundBrowser() {
  // Starts from the platform's common file dialog and appends one button, so the standard controls
  // keep their ids and BrowseSound can work as a TFileDialog.
  DialogTemplate dialog = FileDialogTemplate(kSoundBrowserDialog, "Browse Sound");
  // The id 101 is also that of the alarm's browse button in the preferences dialog; ids need to be
  // unique only within one dialog.
  dialog.controls.push_back({kPlaySoundButton, kButton, "&Play Sound", {146, 76, 50, 14}});
  return dialog;
}

}  // namespace

const platform::DialogTemplate* FindDialogTemplate(int id) {
  // The array lives until the program exits, so the pointers returned stay valid. Another template
  // needs the count of 3 raised as well.
  static const std::array<DialogTemplate, 3> templates = {Preferences(), Maintenance(),
                                                          SoundBrowser()};
  // Iterates by reference, because the address returned must be that of the stored element and not
  // of a loop copy. For id 200 the first template (120) is passed over and the second is returned.
  for (const DialogTemplate& dialog : templates) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

}  // namespace resources
