"""The last step of the scripts that make source files from data: write the
file, or with --check on the command line compare it with the committed one."""
import sys


def write_or_check(path, text, name):
    """Writes `text` to `path`; with --check returns 1 (and says so) when the
    file differs from `text`, else 0."""
    if "--check" in sys.argv:
        with open(path, encoding="ascii") as f:
            if f.read() != text:
                print("%s differs from what the script makes" % name)
                return 1
        return 0
    with open(path, "w", encoding="ascii") as f:
        f.write(text)
    return 0
