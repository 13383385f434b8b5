"""The Debian package made from the build: its control fields, its files, the desktop entries and
the manual page in it, and lintian's verdict."""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = os.environ.get("PELLAGO_BUILD", os.path.join(TOP, "build"))

FILES = """
etc/xdg/autostart/pellago.desktop
usr/bin/pellago
usr/bin/pellago-tasklist
usr/bin/pellago-wayland
usr/bin/pellago-x11
usr/share/applications/pellago.desktop
usr/share/doc/pellago/changelog.gz
usr/share/doc/pellago/copyright
usr/share/icons/hicolor/32x32/apps/pellago.png
usr/share/icons/hicolor/64x64/apps/pellago.png
usr/share/man/man1/pellago.1.gz
usr/share/pellago/pellago.ini
usr/share/pellago/pellago.wri
usr/share/pellago/windows/launchers.sh
usr/share/pellago/windows/notepad.exe
usr/share/pellago/windows/taskman.exe
usr/share/pellago/windows/win.ini
usr/share/pellago/windows/winfile.exe
usr/share/pellago/windows/write.exe
""".split()


def run(*argv, check=True):
    done = subprocess.run(argv, capture_output=True, timeout=300)
    if check and done.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s%s" % (" ".join(argv), done.returncode,
                                                      done.stdout.decode(), done.stderr.decode()))
    return done


def project_version():
    with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
        return re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", cache.read(), re.M).group(1)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.workdir = tempfile.mkdtemp(prefix="pellago-package-")
        made = run(os.path.join(TOP, "scripts", "package.sh"), BUILD, cls.workdir)
        cls.deb = made.stdout.decode().strip()
        cls.tree = os.path.join(cls.workdir, "tree")
        run("dpkg-deb", "-x", cls.deb, cls.tree)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.workdir, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).stdout.decode().rstrip("\n")

    def path(self, relative):
        return os.path.join(self.tree, relative)

    def test_control_fields(self):
        architecture = run("dpkg", "--print-architecture").stdout.decode().strip()
        self.assertEqual(os.path.basename(self.deb),
                         "pellago_%s_%s.deb" % (project_version(), architecture))
        for name, value in (("Package", "pellago"), ("Version", project_version()),
                            ("Section", "x11"), ("Priority", "optional"),
                            ("Architecture", architecture)):
            self.assertEqual(self.field(name), value, name)
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^@<>\s]+@[^@<>\s]+>$")
        summary, *extended = self.field("Description").splitlines()
        self.assertTrue(summary and extended, "a summary and an extended description")
        # Computed from the libraries the program links.
        depends = {entry.split()[0] for entry in self.field("Depends").split(", ")}
        # FLTK is linked statically: what it links itself (Xft, Xcursor) stands in its place.
        self.assertLessEqual({"libc6", "libx11-6", "libxft2", "libxcursor1", "libglib2.0-0"},
                             depends)
        self.assertNotIn("libfltk1.3", depends)
        # Loaded when the first sound plays: no link for dpkg-shlibdeps to find.
        self.assertIn("libcanberra0", self.field("Recommends"))

    def test_files_installed_under_usr_and_the_session_entry_a_conffile(self):
        listed = run("dpkg-deb", "-c", self.deb).stdout.decode().splitlines()
        files = sorted(line.split()[-1][2:] for line in listed if not line.startswith("d"))
        self.assertEqual(files, FILES)
        control = os.path.join(self.workdir, "control")
        run("dpkg-deb", "-e", self.deb, control)
        with open(os.path.join(control, "conffiles")) as conffiles:
            self.assertEqual(conffiles.read().split(), ["/etc/xdg/autostart/pellago.desktop"])
        # Stripped: no debugging sections left in the program.
        sections = run("readelf", "-S", self.path("usr/bin/pellago")).stdout.decode()
        self.assertNotIn(".debug_info", sections)

    def test_desktop_entries_and_the_session_entry_is_off(self):
        for entry in ("usr/share/applications/pellago.desktop",
                      "etc/xdg/autostart/pellago.desktop"):
            done = run("desktop-file-validate", self.path(entry), check=False)
            self.assertEqual((done.returncode, done.stdout + done.stderr), (0, b""), entry)
        with open(self.path("usr/share/applications/pellago.desktop")) as entry:
            menu = entry.read()
        self.assertIn("\nExec=pellago\n", menu)
        self.assertIn("\nIcon=pellago\n", menu)
        with open(self.path("etc/xdg/autostart/pellago.desktop")) as entry:
            autostart = entry.read()
        self.assertIn("\nHidden=true\n", autostart)
        # A copy left behind after the package is removed starts nothing.
        for text in (menu, autostart):
            self.assertIn("\nTryExec=pellago\n", text)

    def test_manual_page(self):
        with gzip.open(self.path("usr/share/man/man1/pellago.1.gz"), "rt") as page:
            source = page.read()
        for section in ("NAME", "SYNOPSIS", "FILES", "SETTINGS", "ENVIRONMENT",
                        "STARTING WITH THE SESSION", "EXIT STATUS"):
            self.assertRegex(source, r'(?m)^\.SH "?%s"?$' % section)
        for variable in ("XDG_CONFIG_HOME", "HOME", "DISPLAY"):
            self.assertIn(".B %s\n" % variable, source)
        self.assertIn("$XDG_CONFIG_HOME/pellago/pellago.ini", source)
        self.assertIn(project_version(), source.splitlines()[0])

    def test_lintian_finds_no_error(self):
        done = run("lintian", "--fail-on", "error", self.deb, check=False)
        self.assertEqual(done.returncode, 0, done.stdout.decode())
        self.assertNotRegex(done.stdout.decode(), r"(?m)^E: ")


if __name__ == "__main__":
    unittest.main()
