"""Run a program with a fresh tmpfs mounted on one folder: started as the
first program of a private mount namespace (unshare -m), it mounts the
tmpfs with the system's mount tool and then becomes the program, whose
process id stays that of the namespace's first program.

    mount_and_run.py FOLDER SIZE -- PROGRAM [ARGUMENTS...]
"""

import os
import subprocess
import sys


def main():
    folder, size, separator = sys.argv[1:4]
    if separator != "--":
        sys.exit("usage: mount_and_run.py FOLDER SIZE -- PROGRAM [ARGUMENTS...]")
    command = sys.argv[4:]
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder], check=True)
    os.execv(command[0], command)


if __name__ == "__main__":
    main()
