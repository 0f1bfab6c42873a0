"""The bundled game packed again with its testing switch on, for the tests and pictures of the testing tools."""
import os
import re
import shutil
import subprocess


def testing_master(zolv_pack, source, work):
    """Packs the game of source with global variable -6 (Testing Mode) set to 1; gives the master file's path.

    The source's folder is copied beside it, so the pictures the source names are found."""
    folder = os.path.join(work, "source")
    shutil.copytree(os.path.dirname(os.path.abspath(source)), folder)
    path = os.path.join(folder, os.path.basename(source))
    with open(path) as f:
        text = f.read()
    testing, count = re.subn(r"\{GVNum: -6, GVVal: 0\}", "{GVNum: -6, GVVal: 1}", text)
    if count != 1:
        raise RuntimeError("the game source has no testing switch row to turn on")
    with open(path, "w") as f:
        f.write(testing)
    master = os.path.join(work, os.path.splitext(os.path.basename(source))[0].upper() + ".ZLV")
    subprocess.run([zolv_pack, "build", path, "-o", master], check=True, timeout=60, stdout=subprocess.DEVNULL)
    return master
