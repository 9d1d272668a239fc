"""The temporary folder of a test of torvanel-cut: one for each test, removed after it,
its files named by path(). Shared by the command line's tests and the DXF tests."""

import os
import tempfile
import unittest


class FolderCase(unittest.TestCase):
    """A test case with a temporary folder of its own."""

    def setUp(self):
        super().setUp()
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, *names):
        return os.path.join(self.dir.name, *names)
