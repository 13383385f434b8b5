// The ids of the program's dialogs and of their controls: the templates lay the controls out
// by these ids, and the dialog classes find them by the same.
#pragma once

namespace resources {

constexpr int kPreferencesDialog = 120;
constexpr int kMaintenanceDialog = 200;
constexpr int kSoundBrowserDialog = 300;

// Every dialog's push buttons.
constexpr int kOkButton = 1;      // IDOK
constexpr int kCancelButton = 2;  // IDCANCEL

// The preferences dialog, in the order its controls transfer.
constexpr int kHideControlPadCheck = 103;
constexpr int kHideVScreensCheck = 106;
constexpr int kHideClockCheck = 110;
constexpr int kHideLaunchCheck = 107;
constexpr int kHideViewerCheck = 119;
constexpr int kHidePrinterCheck = 120;
constexpr int kNumVScreensEdit = 118;
constexpr int kViewerProgramEdit = 121;
constexpr int kSoundEnabledCheck = 111;
constexpr int kAlarmSoundEdit = 112;
constexpr int kStartupSoundEdit = 113;
constexpr int kAlwaysOnTopCheck = 114;
constexpr int kFontFaceEdit = 116;
constexpr int kFontSizeEdit = 117;
// Its browse buttons.
constexpr int kViewerBrowseButton = 122;
constexpr int kAlarmBrowseButton = 101;
constexpr int kStartupBrowseButton = 102;

// The launch list maintenance dialog.
constexpr int kListsList = 142;
constexpr int kChangeListButton = 159;
constexpr int kNewListButton = 158;
constexpr int kDeleteListButton = 157;
constexpr int kListUpButton = 160;
constexpr int kListDownButton = 161;
constexpr int kItemsList = 148;
constexpr int kUpdateItemButton = 151;
constexpr int kNewItemButton = 147;
constexpr int kDeleteItemButton = 155;
constexpr int kItemUpButton = 162;
constexpr int kItemDownButton = 163;
constexpr int kTitleEdit = 144;
constexpr int kPathBrowseButton = 143;
constexpr int kPathEdit = 145;
constexpr int kWorkDirEdit = 149;

// The sound browser: the file dialog's controls and one more button.
constexpr int kPlaySoundButton = 101;

}  // namespace resources
