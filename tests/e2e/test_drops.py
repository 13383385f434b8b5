"""Files dragged onto the bar from a file manager over XDND: a program dropped on the logo becomes
a new launch list, files dropped on a launch button join that list, a file dropped on the viewer
opens in the viewer. The drags come from pellago_xprobe, which speaks XDND as a file manager
does, with the pointer's place in root coordinates."""

import os
import unittest

from bar_geometry import LOGO_MIDDLE, MIDDLE_Y, Layout
from harness import DesktopTest

# Three screens and, once a test has made or given it, one launch list.
BAR = Layout(lists=1)


def dos_path(host_path):
    return "c:" + host_path.replace("/", "\\")


class LogoDrop:
    def test_program_dropped_on_the_logo_becomes_a_list_that_starts_it(self):
        programs = os.path.join(self.desktop.home, "Programs")
        os.makedirs(programs)
        program = os.path.join(programs, "XClock")
        os.symlink("/usr/bin/xclock", program)
        bar = self.start_bar()
        self.assertEqual(bar.window["w"], Layout().width)

        # Among the lines a file manager may send, only the local file is used, and the others
        # are named after it; the name is percent-encoded ("%58" is "X").
        answer = self.desktop.drag(bar.id, LOGO_MIDDLE, MIDDLE_Y, "# dragged from the file manager",
                                   "http://example.com/xclock", "file://elsewhere/usr/bin/xclock",
                                   "file://" + programs + "/%58Clock")
        self.assertEqual((answer["accepted"], answer["requested"], answer["finished"]),
                         (True, ["text/uri-list"], True))
        prompt, text = bar.wait_prompt()
        self.assertEqual((prompt["name"], text),
                         ("New Launch Item/List", "Enter Title for new Launch Item/List"))
        # While the bar asks, it takes no other drop.
        refused = self.desktop.drag(bar.id, LOGO_MIDDLE, MIDDLE_Y, "file:///usr/bin/xeyes")
        self.assertEqual((refused["aware"], refused["accepted"]), (True, False))

        self.desktop.wait_focus(prompt["id"])
        self.desktop.xdotool("type", "Apps")
        self.desktop.key("Return")
        for uri in ("http://example.com/xclock", "file://elsewhere/usr/bin/xclock"):
            box, text = bar.wait_box()
            self.assertEqual(text, "Can't use %s - it is not a file on this computer" % uri)
            self.desktop.wait_focus(box["id"])
            self.desktop.key("Return")
            self.desktop.wait_gone(box["id"])
        bar.sync()
        # The stored path is lower case; the DOS path view finds the file in its real case.
        stored = dos_path(program).lower()
        self.assertIn("[Launch Item 0]\r\nTitle=Apps;\r\nXclock=%s;%s\r\n"
                      % (stored, dos_path(programs).lower()), self.program.read_ini())
        self.assertEqual(bar.refresh()["w"], BAR.width)

        self.desktop.click(*bar.at(BAR.launch_middle(0)))
        self.desktop.wait_window(class_="XClock")


class WithoutWindowManager(LogoDrop, DesktopTest):
    pass


class UnderOpenbox(LogoDrop, DesktopTest):
    window_manager = True


class ButtonAndViewerDrops(DesktopTest):
    def make_files(self, *names):
        folder = os.path.join(self.desktop.home, "Files")
        os.makedirs(folder, exist_ok=True)
        for name in names:
            open(os.path.join(folder, name), "w").close()
        return folder

    def test_files_join_the_list_under_them_whatever_text_type_is_offered(self):
        # FLTK asks for plain text when it is offered, before text/uri-list; more than three
        # types travel in the source's XdndTypeList.
        offers = (
            (["text/uri-list"], "text/uri-list"),
            (["text/uri-list", "text/plain"], "text/plain"),
            (["text/uri-list", "x-special/gnome-copied-files", "UTF8_STRING", "text/plain"],
             "UTF8_STRING"),
        )
        folder = self.make_files(*("Tool%d" % i for i in range(len(offers))))
        bar = self.start_bar(ini="[Launch Item 0]\nTitle=Tools;\nNotepad=notepad.exe;c:\\windows\n")
        for number, (types, requested) in enumerate(offers):
            with self.subTest(types=types):
                uri = "file://%s/Tool%d" % (folder, number)
                answer = self.desktop.drag(bar.id, BAR.launch_middle(0), MIDDLE_Y, uri, types=types)
                self.assertEqual((answer["accepted"], answer["requested"], answer["finished"]),
                                 (True, [requested], True))
                bar.sync()
                self.assertIn("Tool%d=%s\\tool%d;%s\r\n"
                              % (number, dos_path(folder).lower(), number,
                                 dos_path(folder).lower()), self.program.read_ini())
        self.assertEqual(bar.refresh()["w"], BAR.width)

        # The files of one drop join in their order.
        self.make_files("Beta", "Alpha")
        self.desktop.drag(bar.id, BAR.launch_middle(0), MIDDLE_Y, "file://%s/Beta" % folder,
                          "file://%s/Alpha" % folder)
        bar.sync()
        ini = self.program.read_ini()
        self.assertLess(ini.index("\r\nTool2="), ini.index("\r\nBeta="))
        self.assertLess(ini.index("\r\nBeta="), ini.index("\r\nAlpha="))

        # A drop that names no local file changes nothing and says what was not used, and why.
        before = self.program.read_ini()
        answer = self.desktop.drag(bar.id, LOGO_MIDDLE, MIDDLE_Y, "http://example.com/a",
                                   "file://other/b", "file:///tmp/a%5Cb", "")
        self.assertTrue(answer["finished"])
        for said in ("Can't use http://example.com/a - it is not a file on this computer",
                     "Can't use file://other/b - it is not a file on this computer",
                     "Can't use file:///tmp/a%5Cb - its name holds a backslash, which would "
                     "name another file"):
            box, text = bar.wait_box()
            self.assertEqual(text, said)
            self.desktop.wait_focus(box["id"])
            self.desktop.key("Return")
            self.desktop.wait_gone(box["id"])
        bar.sync()
        self.assertEqual(self.program.read_ini(), before)
        self.assertFalse([window for window in self.desktop.windows()
                          if window["pid"] == bar.pid and window["id"] != bar.id
                          and window["viewable"]])
        self.assertTrue(bar.running())

    def test_file_dropped_on_the_viewer_opens_in_the_viewer(self):
        # The viewer here shows the name it was given as its window's title.
        folder = self.make_files("Report.txt")
        bar = self.start_bar(ini="[Settings]\nViewer=xclock -title\n")
        answer = self.desktop.drag(bar.id, BAR.viewer_middle, MIDDLE_Y,
                                   "file://%s/%%52eport.txt" % folder)
        self.assertTrue(answer["finished"])
        self.desktop.wait_window(class_="XClock", name=os.path.join(folder, "Report.txt"))

    def test_name_longer_than_the_drop_buffer_is_skipped_with_a_message(self):
        bar = self.start_bar()
        answer = self.desktop.drag(bar.id, LOGO_MIDDLE, MIDDLE_Y, "file:///" + "n" * 300)
        self.assertTrue(answer["finished"])
        box, text = bar.wait_box()
        self.assertEqual(text, "File name too long - dropped file skipped")
        self.desktop.wait_focus(box["id"])
        self.desktop.key("Return")
        bar.sync()
        self.assertFalse(self.program.ini_exists())
        self.assertTrue(bar.running())


if __name__ == "__main__":
    unittest.main()
