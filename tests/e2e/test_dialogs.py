"""The Preferences and Launch Lists dialogs on a real desktop: opened from the Control menu,
typed into, confirmed with Enter and thrown away with Esc, their effect on the bar and on
pellago.ini. Each test runs on a bare X server and again under openbox."""

import os
import unittest

from bar_geometry import CONTROL, LOGO_MIDDLE, MIDDLE_Y, Layout
from harness import DesktopTest, Dialog
from resource_ids import IDS

CONTROL_PAD = IDS["kHideControlPadCheck"]
NUMBER_OF_SCREENS = IDS["kNumVScreensEdit"]
ALWAYS_ON_TOP = IDS["kAlwaysOnTopCheck"]
ALARM_SOUND = IDS["kAlarmSoundEdit"]
STARTUP_SOUND = IDS["kStartupSoundEdit"]
FILE_NAME = IDS["ID_FNAME"]
FILE_LIST = IDS["ID_FLIST"]
LISTS = IDS["kListsList"]
NEW_LIST = IDS["kNewListButton"]
ITEMS = IDS["kItemsList"]
UPDATE = IDS["kUpdateItemButton"]
TITLE = IDS["kTitleEdit"]
PATH = IDS["kPathEdit"]
WORKING_DIRECTORY = IDS["kWorkDirEdit"]

ONE_LIST = """[Settings]
X=20
Y=1
[Launch Item 0]
Title=Tools;
Editor=notepad.exe;
"""
TWO_LISTS = ONE_LIST + """[Launch Item 1]
Title=Games;
Mines=mines.exe;
"""


def section(ini, header):
    """The lines of one section of a settings file, without its header."""
    lines = ini.replace("\r\n", "\n").split("\n")
    start = lines.index(header) + 1
    end = start
    while end < len(lines) and lines[end] and not lines[end].startswith("["):
        end += 1
    return lines[start:end]


class Dialogs:
    def open_from_control_menu(self, bar, entry, caption):
        self.desktop.click(*bar.at(Layout.pad_middle(CONTROL)))
        _, items = bar.wait_menu()
        # Down moves to the first item, and on over separators.
        entries = [item for item in items if item != "----"]
        self.desktop.key(*["Down"] * (entries.index(entry) + 1), "Return")
        return Dialog.wait(bar, caption)

    def preferences(self, bar):
        return self.open_from_control_menu(bar, "Preferences...", "Pellago Preferences")

    def launch_lists(self, bar):
        return self.open_from_control_menu(bar, "Launch Lists...", "Launch List Maintenance")

    def answer_prompt(self, bar, caption, text):
        """Types text into the bar's input prompt with that caption and presses OK (Enter)."""
        prompt = self.desktop.wait_window(pid=bar.pid, type="DIALOG", name=caption)
        self.desktop.wait_focus(prompt["id"])
        self.desktop.xdotool("type", "--", text)
        self.desktop.key("Return")

    def dos_path(self, *parts):
        """A file of the program directory as the bar names it."""
        return "c:" + os.path.join(self.program.path, *parts).replace("/", "\\").lower()

    def geometry(self, bar):
        window = bar.refresh()
        return window["x"], window["y"], window["w"], window["h"]

    def test_five_screens_widen_the_bar_and_are_saved(self):
        bar = self.start_bar()
        dialog = self.preferences(bar)
        self.assertEqual(dialog.control(NUMBER_OF_SCREENS)["text"], "3")
        # Light grey, with its edits in the system's window colour.
        shot = self.desktop.screenshot()
        self.assertEqual(shot.pixel(dialog.window["x"] + 3, dialog.window["y"] + 3),
                         (192, 192, 192))
        edit = dialog.control(NUMBER_OF_SCREENS)
        self.assertEqual(shot.pixel(dialog.window["x"] + edit["x"] + edit["w"] - 4,
                                    dialog.window["y"] + edit["y"] + edit["h"] // 2),
                         (255, 255, 255))
        dialog.type_into(NUMBER_OF_SCREENS, "5")
        # The button held down while the dialog handles the focus moving there on the press.
        self.desktop.press(*dialog.middle(ALWAYS_ON_TOP))
        dialog.state()
        self.desktop.release(*dialog.middle(ALWAYS_ON_TOP))
        always_on_top = dialog.control(ALWAYS_ON_TOP)
        self.assertEqual((dialog.control(NUMBER_OF_SCREENS)["text"], always_on_top["check"]),
                         ("5", 0))
        self.desktop.key("Return")
        bar.sync()
        window = bar.refresh()
        self.assertEqual(window["w"], Layout(screens=5).width)
        settings = section(self.program.read_ini(), "[Settings]")
        self.assertIn("NumVScreens=5", settings)
        # Stored and applied at once: the running bar no longer stays on top.
        self.assertIn("AlwaysOnTop=0", settings)
        self.assertNotIn("_NET_WM_STATE_ABOVE", window["states"])

    def test_one_screen_is_refused_and_the_dialog_comes_back_with_it(self):
        bar = self.start_bar()
        dialog = self.preferences(bar)
        self.assertEqual(dialog.focus(), CONTROL_PAD)
        # Tab follows the template; arriving in an edit selects its text, typing replaces it.
        self.desktop.key(*["Tab"] * 6)
        self.assertEqual(dialog.focus(), NUMBER_OF_SCREENS)
        self.desktop.xdotool("type", "1")
        self.desktop.key("Return")
        box = self.desktop.wait_window(pid=bar.pid, type="DIALOG", name="Pellago")
        self.assertEqual(self.desktop.wait_property(box["id"], "_PELLAGO_MESSAGE"),
                         "Number of virtual screens\nmust be between 2 - 9")
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")
        again = Dialog.wait(bar, "Pellago Preferences")
        self.assertNotEqual(again.id, dialog.id)
        self.assertEqual(again.control(NUMBER_OF_SCREENS)["text"], "1")
        # Esc in the reopened dialog ends the command with nothing applied or saved.
        self.desktop.key("Escape")
        bar.sync()
        self.assertEqual(bar.refresh()["w"], Layout().width)
        self.assertFalse(self.program.ini_exists())

    def test_a_new_list_adds_a_button_and_a_section(self):
        bar = self.start_bar()
        dialog = self.launch_lists(bar)
        dialog.click(NEW_LIST)
        self.answer_prompt(bar, "New Launch Item/List", "Tools")
        lists = dialog.control(LISTS)
        self.assertEqual((lists["rows"], lists["selection"]), (["Tools"], 0))
        self.assertEqual(dialog.control(ITEMS)["rows"], ["New"])
        self.assertEqual(dialog.focus(), TITLE)
        # The new program is selected and shown, so what is typed is the program's, never the
        # list's name.
        self.assertEqual(dialog.control(ITEMS)["selection"], 0)
        self.assertEqual((dialog.control(TITLE)["text"], dialog.control(PATH)["text"]),
                         ("New", "newprog.exe"))
        dialog.type_into(TITLE, "Editor")
        dialog.type_into(PATH, "mousepad")
        dialog.click(UPDATE)
        self.assertEqual(dialog.control(LISTS)["rows"], ["Tools"])
        self.assertEqual(dialog.control(ITEMS)["rows"], ["Editor"])
        dialog.click(1)  # OK
        bar.sync()
        self.assertEqual(bar.refresh()["w"], Layout(lists=1).width)
        self.assertEqual(section(self.program.read_ini(), "[Launch Item 0]"),
                         ["Title=Tools;", "Editor=mousepad;"])

    def test_cancel_after_a_rename_brings_the_old_name_back_and_leaves_the_bar(self):
        bar = self.start_bar(ini=ONE_LIST)
        saved = self.program.read_ini()
        # Dragged by its logo, the bar stands elsewhere than the file says. The drag holds the
        # pointer within the bar once the press is handled.
        self.desktop.press(*bar.at(LOGO_MIDDLE))
        bar.sync()
        self.desktop.move(*bar.at(LOGO_MIDDLE + 80, MIDDLE_Y + 200))
        bar.sync()
        self.desktop.release(*bar.at(LOGO_MIDDLE + 80, MIDDLE_Y + 200))
        bar.sync()
        moved = self.geometry(bar)
        self.assertNotEqual(moved[:2], (20, 1))

        dialog = self.launch_lists(bar)
        self.desktop.key("alt+h")  # C&hange
        self.answer_prompt(bar, "Pellago", "Games")
        self.assertEqual(dialog.control(LISTS)["rows"], ["Games"])
        self.desktop.key("Escape")
        bar.sync()
        self.assertEqual(self.geometry(bar), moved)
        self.assertEqual(self.program.read_ini(), saved)

        # The old name is back, and the bar keeps its place when the dialog's OK lays it out.
        dialog = self.launch_lists(bar)
        self.assertEqual(dialog.control(LISTS)["rows"], ["Tools"])
        self.assertEqual(dialog.control(PATH)["text"], "notepad.exe")
        self.desktop.key("Return")
        bar.sync()
        self.assertEqual(self.geometry(bar), moved)
        ini = self.program.read_ini()
        self.assertIn("X=%d" % moved[0], section(ini, "[Settings]"))
        self.assertEqual(section(ini, "[Launch Item 0]"), ["Title=Tools;", "Editor=notepad.exe;"])

    def test_a_letter_typed_into_a_list_selects_a_row_and_presses_no_button(self):
        bar = self.start_bar(ini=TWO_LISTS)
        dialog = self.launch_lists(bar)
        self.assertEqual(dialog.focus(), LISTS)
        # "e" finds no row, and is the mnemonic of D&elete, which deletes the list unasked.
        for typed, selected, programs in (("g", 1, ["Mines"]), ("e", 1, ["Mines"]),
                                          ("T", 0, ["Editor"])):
            self.desktop.key(typed)
            lists = dialog.control(LISTS)
            self.assertEqual((lists["rows"], lists["selection"]), (["Tools", "Games"], selected))
            self.assertEqual(dialog.control(ITEMS)["rows"], programs)

    def test_browse_puts_the_chosen_program_and_its_directory_into_the_item(self):
        bar = self.start_bar(ini=ONE_LIST)
        dialog = self.launch_lists(bar)
        self.desktop.key("alt+b")  # &Browse, starting in the Windows directory
        chooser = self.desktop.wait_window(pid=bar.pid, name="File Open")
        self.desktop.wait_focus(chooser["id"])
        self.desktop.xdotool("type", "notepad.exe")
        self.desktop.key("Return")
        self.assertEqual(dialog.control(PATH)["text"], self.dos_path("windows", "notepad.exe"))
        self.assertEqual(dialog.control(WORKING_DIRECTORY)["text"], self.dos_path("windows"))
        self.desktop.key("Escape")
        bar.sync()
        self.assertEqual(section(self.program.read_ini(), "[Launch Item 0]"),
                         ["Title=Tools;", "Editor=notepad.exe;"])

    def test_the_program_browser_lists_programs_and_takes_a_typed_host_path(self):
        tool = os.path.join(self.program.path, "windows", "tool")
        with open(tool, "w") as script:
            script.write("#!/bin/sh\n")
        os.chmod(tool, 0o755)
        bar = self.start_bar(ini=ONE_LIST)
        dialog = self.launch_lists(bar)
        self.desktop.key("alt+b")
        chooser = Dialog.wait(bar, "File Open")
        self.assertIn("tool", chooser.control(FILE_LIST)["rows"])
        self.assertEqual(chooser.focus(), FILE_NAME)
        self.desktop.type("/usr/bin/xeyes")
        self.assertEqual(chooser.control(FILE_NAME)["text"], "/usr/bin/xeyes")
        self.desktop.key("Return")
        bar.sync()
        self.assertEqual(dialog.control(PATH)["text"], "c:\\usr\\bin\\xeyes")
        self.assertEqual(dialog.control(WORKING_DIRECTORY)["text"], "c:\\usr\\bin")

    def test_sounds_picked_in_the_browser_fill_the_sound_fields(self):
        with open(os.path.join(self.program.path, "windows", "ding.wav"), "wb") as sound:
            sound.write(b"RIFF")
        bar = self.start_bar()
        prefs = self.preferences(bar)
        self.desktop.key("alt+b")  # &Browse beside the alarm sound
        browser = Dialog.wait(bar, "Browse Sound")
        files = browser.control(FILE_LIST)
        self.assertEqual(files["rows"], ["ding.wav"])
        # A double click on the first row picks it.
        self.desktop.xdotool("mousemove", browser.window["x"] + files["x"] + files["w"] // 2,
                             browser.window["y"] + files["y"] + 8, "click", "--repeat", "2", "1")
        self.assertEqual(prefs.control(ALARM_SOUND)["text"], self.dos_path("windows", "ding.wav"))
        # The browser opens with its pattern selected: a typed name replaces it.
        self.desktop.key("alt+r")  # B&rowse beside the startup sound
        browser = Dialog.wait(bar, "Browse Sound")
        self.assertEqual(browser.focus(), FILE_NAME)
        self.desktop.xdotool("type", "ding.wav")
        self.desktop.key("Return")
        self.assertEqual(prefs.control(STARTUP_SOUND)["text"],
                         self.dos_path("windows", "ding.wav"))


class WithoutWindowManager(Dialogs, DesktopTest):
    pass


class UnderOpenbox(Dialogs, DesktopTest):
    window_manager = True


if __name__ == "__main__":
    unittest.main()
