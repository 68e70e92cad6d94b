#!/usr/bin/env python3
"""The committed pictures are what their scripts draw: resources/make-pictures.sh and
win32/resources/make-win32-resources.sh run on a copy of their folders, and every PNG of resources/ and
every bitmap of win32/resources/ must come out with the committed file's pixels (a drawing changed
without its pictures made again, or a picture no script makes, fails).

Usage: pictures_remade.py --source <tree>
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def same_pixels(a, b):
    """Whether two pictures hold the same pixels (ImageMagick counts the pixels that differ)."""
    run = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return run.returncode == 0 and run.stderr.strip() == "0"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    source = os.path.abspath(parser.parse_args().source)
    if not shutil.which("convert") or not shutil.which("compare"):
        print("pictures_remade: ImageMagick is missing (scripts/install-deps)", file=sys.stderr)
        return 1
    committed = {
        "resources": sorted(f for f in os.listdir(os.path.join(source, "resources")) if f.endswith(".png")),
        os.path.join("win32", "resources"): sorted(
            f for f in os.listdir(os.path.join(source, "win32", "resources")) if f.endswith(".bmp")),
    }
    faults = []
    with tempfile.TemporaryDirectory(prefix="chimewick-pictures.") as tmp:
        # The scripts with what they read (the icon theme's PNGs), nothing they write.
        os.makedirs(os.path.join(tmp, "win32", "resources"))
        shutil.copytree(os.path.join(source, "resources", "icons"), os.path.join(tmp, "resources", "icons"))
        for script in ("resources/make-pictures.sh", "win32/resources/make-win32-resources.sh"):
            shutil.copy(os.path.join(source, script), os.path.join(tmp, script))
            run = subprocess.run(["bash", os.path.join(tmp, script)], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"pictures_remade: {script} failed:\n{run.stderr}", file=sys.stderr)
                return 1
        for folder, names in committed.items():
            for name in names:
                made = os.path.join(tmp, folder, name)
                if not os.path.exists(made):
                    faults.append(f"{folder}/{name}: no script makes it")
                elif not same_pixels(made, os.path.join(source, folder, name)):
                    faults.append(f"{folder}/{name}: not what its script draws now (run the script again)")
    for fault in faults:
        print(f"pictures_remade: {fault}", file=sys.stderr)
    if not faults:
        print(f"pictures_remade: {sum(len(n) for n in committed.values())} pictures as their scripts draw them")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
