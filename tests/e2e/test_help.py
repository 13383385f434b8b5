"""Help on a real desktop: Control, Help opens the help document in the word processor of the
README's set-up, which shows it as formatted text. The window is read back from the screen
(tesseract's OCR of a screenshot): the first page's words are there, the document's markup is
not."""

import re
import subprocess
import time
import unittest

from harness import TIMEOUT, DesktopTest, HarnessError, read_text

CONTROL_BUTTON_X = 40  # within the Control button, bar x 32 to 47
# Starting the word processor the first time on a fresh home takes a while on a loaded machine.
HELP_TIMEOUT = 3 * TIMEOUT

# Words of the help document's first page, and markup that a text editor would show instead.
FIRST_PAGE_WORDS = ["Pellago Help", "launch bar", "virtual screens", "from left to right"]
MARKUP = re.compile(r"\\(rtf1|par|pard|fonttbl|bullet|fs\d+)\b")


class Help(DesktopTest):
    window_manager = True

    def read_window(self, window, timeout):
        """The window's text as tesseract reads it from a screenshot enlarged twice."""
        shot = subprocess.run(["import", "-window", str(window), "-colorspace", "Gray",
                               "-resize", "200%", "png:-"], env=self.desktop.env(),
                              capture_output=True, timeout=timeout, check=True).stdout
        return " ".join(read_text(shot, timeout=timeout).split())

    def test_help_shows_the_help_document_as_formatted_text(self):
        bar = self.start_bar()
        self.desktop.click(bar.window["x"] + CONTROL_BUTTON_X, bar.window["y"] + 9)
        _, items = bar.wait_menu()
        selectable = [item for item in items if item != "----"]
        for _ in range(selectable.index("Help") + 1):
            self.desktop.key("Down")
        self.desktop.key("Return")

        window = self.desktop.wait_window(name="Pellago Help", timeout=HELP_TIMEOUT)
        # The word processor draws the page some time after its window is mapped.
        deadline = time.monotonic() + HELP_TIMEOUT
        text = ""
        while not all(word in text for word in FIRST_PAGE_WORDS):
            if time.monotonic() > deadline:
                raise HarnessError("the help window never showed its first page; it read:\n"
                                   + text)
            # Each reading may take what is left of the wait, however slow the machine.
            text = self.read_window(window["id"], max(deadline - time.monotonic(), TIMEOUT))
        self.assertIsNone(MARKUP.search(text), text)


if __name__ == "__main__":
    unittest.main()
