"""Menus, message boxes, prompts and dialogs of the bar on Wayland: its own controls in
xdg_popups of the bar's layer surface and in xdg_toplevel windows, on a headless sway, driven by
the tests' virtual pointer and wtype. What is open comes with each sync's answer ("menu",
"windows"); what it looks like comes from grim."""
import json
import os
import time
import unittest

from bar_geometry import CONTROL, HEIGHT, LOGO_MIDDLE, STOP, Layout
from resource_ids import IDS
from wayland_harness import Output, WaylandTest, _poll

NUMBER_OF_SCREENS = IDS["kNumVScreensEdit"]
ALWAYS_ON_TOP = IDS["kAlwaysOnTopCheck"]
VIEWER_PROGRAM = IDS["kViewerProgramEdit"]
ALARM_SOUND = IDS["kAlarmSoundEdit"]

from harness import BUILD

SHOTS = os.environ.get("PELLAGO_SHOTS")  # a directory to keep the screenshots in
STOP_MENU = ["Exit Pellago", "----", "Exit Windows", "Restart Windows", "Reboot system"]
FACE = (192, 192, 192)
WM_LBUTTONDOWN = 0x0201
MK_LBUTTON, MK_SHIFT, MK_CONTROL = 0x0001, 0x0004, 0x0008
DRAG_SOURCE = os.environ.get("PELLAGO_WLDRAGSOURCE",
                             os.path.join(BUILD, "tests", "pellago_wldragsource"))


def read_file(path):
    """The file's text, None while there is none."""
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return None


class UiTest(WaylandTest):
    """What the tests of menus, windows and drops share."""

    def shot(self, name):
        return self.sway.screenshot(os.path.join(SHOTS, name + ".png") if SHOTS else None)

    def open_menu(self, bar, button):
        x, y = bar.at(Layout.pad_middle(button))
        self.sway.click(x, y)
        return _poll(lambda: bar.sync() and bar.reply["menu"], "the menu never opened")

    def wait_window(self, bar, kind):
        def shown():
            bar.sync()
            found = [w for w in bar.reply["windows"] if w and w["kind"] == kind]
            return found and found[-1]
        return _poll(shown, "no %s came up" % kind)

    def window_events(self):
        """Follows sway's window events from now on; returns a function that gives those so
        far as (change, app id, container id, rect): every one of what sway did before it is
        called, since sway tells its events in order and a tick sent then comes after them."""
        events = self.sway.spawn(["swaymsg", "-r", "-m", "-t", "subscribe", '["window", "tick"]'],
                                 name="window-events")
        # sway tells a new subscriber of ticks at once that it is one.
        _poll(lambda: '"first":true' in events.output().replace(" ", ""), "no subscription")

        ticks = [0]

        def so_far():
            ticks[0] += 1
            mark = "settled-%d" % ticks[0]
            self.sway.run("swaymsg", "-t", "send_tick", mark)
            _poll(lambda: mark in events.output(), "sway never told of its tick")
            decoder, text, found = json.JSONDecoder(), events.output().strip(), []
            while text:
                event, end = decoder.raw_decode(text)
                text = text[end:].strip()
                if "container" in event:
                    container = event["container"]
                    found.append((event["change"], container.get("app_id"), container["id"],
                                  container["rect"]))
            return found
        return so_far

    def sway_window(self, title):
        """sway's node of the bar's window with that title."""
        def find(node):
            if node.get("app_id") == "pellago" and node.get("name") == title:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = find(child)
                if found:
                    return found
            return None
        return _poll(lambda: find(self.sway.swaymsg("get_tree")), "sway never showed " + title)

    def preferences(self, bar):
        """Opens Preferences from the Control menu with the keys; its window's content on the
        screen and its mark."""
        menu = self.open_menu(bar, CONTROL)
        entries = [item for item in menu["panes"][0]["items"] if item != "----"]
        self.sway.key(*["Down"] * (entries.index("Preferences...") + 1), "Return")
        dialog = self.wait_window(bar, "dialog")
        node = self.sway_window(dialog["title"])
        return dialog, node["rect"]

    def control(self, dialog, control_id):
        return next(c for c in dialog["mark"]["controls"] if c["id"] == control_id)

    def start_foot(self):
        """A terminal that has the keyboard, tiled below a bar at the top edge."""
        self.sway.spawn(["foot", "-o", "font=monospace:size=8", "cat"], name="foot")
        self.sway.wait_view("foot", focused=True)

class MenusAndWindows(UiTest):
    def test_stop_menu_opens_below_its_button_and_a_click_on_exit_ends_the_bar(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n")
        menu = self.open_menu(bar, STOP)
        self.assertEqual(menu["panes"][0]["items"], STOP_MENU)
        shot = self.shot("stop_menu")
        left, top = 100 + Layout.pad_button(STOP), 50 + HEIGHT
        # The pane's face just inside its top-left corner, and nothing of it left of the button.
        self.assertEqual(shot.pixel(left + 4, top + 4), FACE)
        self.assertNotEqual(shot.pixel(left - 3, top + 4), FACE)
        self.sway.click(left + 20, top + 10)
        self.assertEqual(bar.wait_exit(), 0)
        self.assertEqual(self.program.read_ini(), "[Settings]\r\nX=100\r\nY=50\r\n")

    def test_a_menu_without_room_below_opens_above_the_bar_and_a_click_outside_closes_it(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=740\n")
        menu = self.open_menu(bar, STOP)
        shot = self.shot("stop_menu_above")
        left, height = 100 + Layout.pad_button(STOP), menu["panes"][0]["h"]
        self.assertEqual(shot.pixel(left + 4, 740 - height + 4), FACE)
        self.assertEqual(shot.pixel(left + 4, 740 - 3), FACE)
        self.sway.click(600, 300)
        _poll(lambda: bar.sync() and bar.reply["menu"] is None, "the menu stayed open")
        self.assertTrue(bar.running())

    def test_keys_choose_in_a_menu_and_a_message_box_answers_enter(self):
        # Without sway's socket nothing restarts the desktop, and a box says so.
        env = self.sway.env()
        del env["SWAYSOCK"]
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n", env=env)
        self.open_menu(bar, STOP)
        # Down lights the first entry and skips the separator.
        self.sway.key("Down", "Down", "Down")
        bar.sync()
        self.assertEqual(bar.reply["menu"]["panes"][0]["lit"], 3)
        self.sway.key("Return")
        box = self.wait_window(bar, "box")
        self.assertTrue(box["text"].startswith("This desktop cannot be restarted"), box["text"])
        self.assertEqual(box["buttons"], ["OK"])
        node = self.sway_window(box["title"])
        self.assertEqual(node["type"], "floating_con")  # a fixed size: sway floats it
        self.shot("message_box")
        self.sway.key("Return")
        _poll(lambda: bar.sync() is not None and not bar.reply["windows"], "the box stayed")
        self.assertTrue(bar.running())

    def test_preferences_typed_into_and_confirmed_with_enter_widen_the_bar_and_are_saved(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n")
        dialog, rect = self.preferences(bar)
        self.assertEqual(dialog["title"], "Pellago Preferences")
        edit = self.control(dialog, NUMBER_OF_SCREENS)
        self.assertEqual(edit["text"], "3")
        shot = self.shot("preferences")
        self.assertEqual(shot.pixel(rect["x"] + 3, rect["y"] + 3), FACE)
        self.assertEqual(shot.pixel(rect["x"] + edit["x"] + edit["w"] - 4,
                                    rect["y"] + edit["y"] + edit["h"] // 2), (255, 255, 255))
        # Into the edit, its text selected, typed over.
        self.sway.click(rect["x"] + edit["x"] + 4, rect["y"] + edit["y"] + edit["h"] // 2)
        self.sway.run("wtype", "-k", "End", "-M", "shift", "-k", "Home", "-m", "shift")
        self.sway.type("5")
        check = self.control(dialog, ALWAYS_ON_TOP)
        self.sway.click(rect["x"] + check["x"] + 6, rect["y"] + check["y"] + check["h"] // 2)
        dialog = self.wait_window(bar, "dialog")
        self.assertEqual((self.control(dialog, NUMBER_OF_SCREENS)["text"],
                          self.control(dialog, ALWAYS_ON_TOP)["check"]), ("5", 0))
        self.shot("preferences_changed")
        self.sway.key("Return")
        _poll(lambda: bar.sync() and not bar.reply["windows"], "the dialog stayed")
        self.assertEqual(bar.state["shown"][2], Layout(screens=5).width)
        self.assertEqual(bar.state["layer"], "bottom")
        ini = self.program.read_ini()
        self.assertIn("NumVScreens=5", ini)
        self.assertIn("AlwaysOnTop=0", ini)

    def test_a_click_on_the_bar_brings_the_open_dialog_forward(self):
        # Through sway's IPC; without it by activation, which sway marks urgent only, unless
        # told to focus such a window.
        for ipc in (True, False):
            with self.subTest(ipc=ipc):
                env = self.sway.env()
                if not ipc:
                    del env["SWAYSOCK"]
                    self.sway.run("swaymsg", "focus_on_window_activation focus")
                bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n", env=env)
                self.preferences(bar)
                self.start_foot()
                self.sway.click(*bar.at(Layout.pad_middle(STOP)))
                bar.sync()
                self.sway.wait_view("pellago", focused=True)
                self.assertIsNone(bar.reply["menu"])
                bar.stop()
                self.sway.run("swaymsg", "[app_id=foot] kill")

    def test_a_menu_of_a_bar_below_the_windows_takes_the_keys_from_the_focused_window(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=0\nAlwaysOnTop=0\n"
                                 "[Launch Item 0]\nTitle=Tools;\n&Alpha=c:\\nowhere\\alpha.exe;\n"
                                 "&Beta=c:\\nowhere\\beta.exe;\n")
        self.start_foot()
        self.open_menu(bar, STOP)
        # The bar holds the keyboard from the top layer while its menu is open.
        self.assertEqual(bar.state["layer"], "top")
        self.sway.key("Down", "Down", "Down")
        bar.sync()
        self.assertEqual(bar.reply["menu"]["panes"][0]["lit"], 3)
        shot = self.shot("bottom_bar_menu")
        self.assertEqual(shot.pixel(100 + Layout.pad_button(STOP) + 4, HEIGHT + 4), FACE)
        self.sway.key("Escape")
        _poll(lambda: bar.sync() and bar.reply["menu"] is None, "Escape left the menu open")
        self.assertEqual(bar.state["layer"], "bottom")
        self.sway.wait_view("foot", focused=True)
        # Enter chooses the lit program of a launch menu, and an accelerator its own.
        for keys, program in (((["-k", "Down"] * 2) + ["-k", "Return"], "beta"), (["a"], "alpha")):
            self.sway.click(*bar.at(Layout(lists=1).launch_middle(0)))
            _poll(lambda: bar.sync() and bar.reply["menu"], "the launch menu never opened")
            self.sway.run("wtype", *keys)
            box = self.wait_window(bar, "box")
            self.assertTrue(box["text"].endswith(program + ".exe: not found"), box["text"])
            self.sway.key("Return")
            _poll(lambda: bar.sync() is not None and not bar.reply["windows"], "the box stayed")

    def test_after_a_menu_the_keys_go_back_to_the_window_that_had_them(self):
        typed = os.path.join(self.sway.home, "typed")
        for on_top in (1, 0):
            with self.subTest(on_top=on_top):
                bar = self.start_bar(ini="[Settings]\nX=100\nY=0\nAlwaysOnTop=%d\n" % on_top)
                self.sway.spawn(["foot", "-o", "font=monospace:size=8", "sh", "-c",
                                 "cat > " + typed], name="foot")
                self.sway.wait_view("foot", focused=True)
                keyboard = self.sway.steady_keyboard()
                self.open_menu(bar, STOP)
                keyboard.tap("Down")
                bar.sync()
                self.assertEqual(bar.reply["menu"]["panes"][0]["lit"], 0)
                keyboard.tap("Escape")
                _poll(lambda: bar.sync() and bar.reply["menu"] is None, "the menu stayed open")
                keyboard.tap("x", "y", "Return")
                _poll(lambda: read_file(typed) == "xy\n", "the terminal never had the keys")
                keyboard.stop()
                self.sway.run("swaymsg", "[app_id=foot] kill")
                _poll(lambda: not self.sway.views(), "the terminal stayed")
                os.remove(typed)

    def test_the_release_of_the_press_that_opened_a_menu_is_the_menus(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=0\n")
        self.start_foot()
        events = self.window_events()
        x, y = bar.at(Layout.pad_middle(CONTROL))
        self.sway.press(x, y)
        _poll(lambda: bar.sync() and bar.reply["menu"], "the menu never opened")
        self.sway.release(x, y)
        bar.sync()
        # The bar handed the activation to no window under its open menu, which keeps the keys.
        self.assertEqual([event for event in events() if event[0] == "focus"], [])
        self.sway.key("Down")
        bar.sync()
        self.assertEqual(bar.reply["menu"]["panes"][0]["lit"], 0)
        self.sway.key("Escape")
        _poll(lambda: bar.sync() and bar.reply["menu"] is None, "Escape left the menu open")
        self.sway.wait_view("foot", focused=True)

    def test_a_press_on_the_bar_closes_its_menu_and_acts_there_with_the_modifiers_held(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=0\n")
        self.start_foot()
        self.open_menu(bar, STOP)
        held = self.sway.spawn(["wtype", "-M", "shift", "-M", "ctrl", "-s", "60000"], name="held")
        # The compositor tells the modifiers to the bar, which has the keyboard for its menu.
        _poll(lambda: bar.sync() and bar.reply["modifiers"] == 3, "Shift and Ctrl never held")
        before = time.monotonic() * 1000
        menu = self.open_menu(bar, CONTROL)
        self.assertEqual(menu["panes"][0]["items"][0], "Preferences...")
        self.assertEqual(bar.state["pressed"], [WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL])
        # The press is stamped as it came, on the monotonic clock the benchmarks read too.
        self.assertLessEqual(before, bar.state["presses"][-1])
        self.assertLessEqual(bar.state["presses"][-1], time.monotonic() * 1000)
        # The button that opened the menu only closes it.
        self.sway.click(*bar.at(Layout.pad_middle(CONTROL)))
        _poll(lambda: bar.sync() and bar.reply["menu"] is None, "the menu stayed open")
        # The keyboard back with the terminal, the bar hears no more of the keys held: it
        # holds none of them.
        self.sway.wait_view("foot", focused=True)
        _poll(lambda: bar.sync() and bar.reply["modifiers"] == 0, "the modifiers stayed held")
        held.stop()

    def test_text_copied_from_one_edit_is_pasted_into_another(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n")
        dialog, rect = self.preferences(bar)
        for control_id, keys in ((VIEWER_PROGRAM, ("-k", "a", "-k", "c")),
                                 (ALARM_SOUND, ("-k", "v"))):
            edit = self.control(dialog, control_id)
            self.sway.click(rect["x"] + edit["x"] + 4, rect["y"] + edit["y"] + edit["h"] // 2)
            self.sway.run("wtype", "-M", "ctrl", *keys, "-m", "ctrl")
        dialog = self.wait_window(bar, "dialog")
        self.assertEqual(self.control(dialog, ALARM_SOUND)["text"], "write.exe")
        self.sway.key("Escape")

    def test_esc_throws_the_dialog_away_and_a_click_on_the_bar_meanwhile_does_nothing(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n")
        dialog, rect = self.preferences(bar)
        # The bar is held while the dialog is up: its Stop button opens no menu.
        self.sway.click(*bar.at(Layout.pad_middle(STOP)))
        bar.sync()
        self.assertIsNone(bar.reply["menu"])
        self.assertEqual(len(bar.reply["windows"]), 1)
        self.sway.key("Escape")
        _poll(lambda: bar.sync() and not bar.reply["windows"], "the dialog stayed")
        self.assertEqual(self.program.read_ini().count("NumVScreens"), 0)

    def test_browse_opens_the_file_dialog_over_preferences_and_esc_closes_one_at_a_time(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n")
        dialog, rect = self.preferences(bar)
        browse = next(c for c in dialog["mark"]["controls"]
                      if c["kind"] == "button" and c["text"] == "Bro&wse")
        self.sway.click(rect["x"] + browse["x"] + 5, rect["y"] + browse["y"] + 5)
        _poll(lambda: bar.sync() and len(bar.reply["windows"]) == 2, "no file dialog came up")
        files = bar.reply["windows"][1]
        self.assertIn("*.exe", [c["text"] for c in files["mark"]["controls"]])
        self.shot("file_dialog_over_preferences")
        self.sway.key("Escape")
        _poll(lambda: bar.sync() and len(bar.reply["windows"]) == 1, "the file dialog stayed")
        self.assertEqual(bar.reply["windows"][0]["title"], "Pellago Preferences")
        self.sway.key("Escape")
        _poll(lambda: bar.sync() and not bar.reply["windows"], "Preferences stayed")
        self.assertTrue(bar.running())


class DialogsOnTheBarsOutput(UiTest):
    outputs = [Output(1024, 768), Output(800, 600, 1024, 0)]

    def test_a_dialog_opens_in_the_middle_of_the_bars_output_with_the_focus(self):
        bar = self.start_bar(ini="[Settings]\nX=1100\nY=0\n")
        # New windows open on the focused output: the other one.
        self.sway.run("swaymsg", "focus output HEADLESS-1")
        events = self.window_events()
        dialog, rect = self.preferences(bar)
        node = _poll(lambda: (lambda n: n if n["rect"]["x"] >= 1024 else None)(
            self.sway_window(dialog["title"])), "the dialog stayed on the other output")
        rect = node["rect"]
        self.assertLessEqual(abs(rect["x"] - (1024 + (800 - rect["width"]) // 2)), 1, rect)
        # In the middle of what the bar's strip leaves of the output.
        self.assertLessEqual(abs(rect["y"] - (HEIGHT + (600 - HEIGHT - rect["height"]) // 2)), 1,
                             rect)
        self.sway.wait_view("pellago", focused=True)
        shot = self.shot("dialog_on_bars_output")
        self.assertEqual(shot.pixel(rect["x"] + 3, rect["y"] + 3), FACE)
        # Every place sway gave it, from the first, was this one.
        places = [(change, place["x"], place["y"]) for change, _, con, place in events()
                  if con == node["id"] and place["width"]]
        self.assertTrue(places)
        self.assertEqual([place for place in places if place[1:] != (rect["x"], rect["y"])], [])
        self.sway.key("Escape")
        _poll(lambda: bar.sync() and not bar.reply["windows"], "the dialog stayed")


class Drops(UiTest):
    """Drags from a window of the tests' own drag source, as from a file manager."""

    def drag(self, bar, x, *uris):
        """Drags the URIs from a window of the tests' drag source onto the bar at its x."""
        source = self.sway.spawn([DRAG_SOURCE] + list(uris), name="drag")
        _poll(lambda: "ready" in source.output() or not source.running(), "no drag source")
        # Once sway has floated it to the middle of the output.
        rect = self.sway.wait_view("pellago-drag-source", x=(1024 - 160) // 2)["rect"]
        self.sway.press(rect["x"] + 20, rect["y"] + 20)
        _poll(lambda: "dragging" in source.output() or not source.running(), "no drag began")
        bar.sync()
        # Over the bar in steps, as a hand moves: the bar hears of the drag on its way.
        target = bar.at(x)
        self.sway.move((rect["x"] + target[0]) // 2, (rect["y"] + target[1]) // 2)
        self.sway.move(*target)
        bar.sync()
        self.sway.release(*target)
        _poll(lambda: not source.running(), "the drag never ended")
        return source.output().split()[-1]

    def test_a_program_dropped_on_the_logo_asks_for_a_title_and_becomes_a_list(self):
        programs = os.path.join(self.workdir, "Programs")
        os.makedirs(programs)
        program = os.path.join(programs, "Foot")
        os.symlink("/usr/bin/foot", program)
        self.sway.give(programs)
        bar = self.start_bar(ini="[Settings]\nX=600\nY=20\n")
        answer = self.drag(bar, LOGO_MIDDLE, "# dragged", "http://example.com/foot",
                           "file://" + programs + "/%46oot")
        self.assertEqual(answer, "dropped")
        prompt = self.wait_window(bar, "prompt")
        self.assertEqual((prompt["title"], prompt["prompt"]),
                         ("New Launch Item/List", "Enter Title for new Launch Item/List"))
        self.shot("drop_prompt")
        # While the bar asks, it takes no other drop.
        self.assertEqual(self.drag(bar, LOGO_MIDDLE, "file:///usr/bin/true"), "cancelled")
        # The keyboard back to the prompt from the drag source's window: a click in its field.
        rect = self.sway_window(prompt["title"])["rect"]
        self.sway.click(rect["x"] + rect["width"] // 2, rect["y"] + 48)
        self.sway.type("Apps")
        self.sway.key("Return")
        # Then the name not used, in a box of its own.
        box = self.wait_window(bar, "box")
        self.assertEqual(box["text"],
                         "Can't use http://example.com/foot - it is not a file on this computer")
        self.sway.key("Return")
        _poll(lambda: bar.sync() and not bar.reply["windows"], "the box stayed")
        stored = ("c:" + program.replace("/", "\\")).lower()
        self.assertIn("[Launch Item 0]\r\nTitle=Apps;\r\nFoot=%s;" % stored,
                      self.program.read_ini())
        self.assertEqual(bar.state["shown"][2], Layout(lists=1).width)


if __name__ == "__main__":
    unittest.main()
