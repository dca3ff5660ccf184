"""Runs every model script of tools/art/ in Blender, headless, and writes the models.

    python3 tools/art/build.py               # rewrites content/models/
    python3 tools/art/build.py --out DIR     # writes them under DIR instead
    python3 tools/art/build.py --only NAME   # one model (repeatable)

Each script is one model or a family of them (SCRIPTS below); they run side by side, two at a
time. Blender's own output is shown only when a script fails."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
MODELS = os.path.join(REPO, "content", "models")

# Script -> the models it writes (the file stems under content/models/).
SCRIPTS = {
    "avatars.py": ["PlayerMother", "PlayerBoy", "PlayerGirl"],
    "humanoid_clips.py": ["HumanoidClips"],
    "cast.py": ["Doctor", "Manager", "Shopkeeper", "Cashier", "Dancer", "HospitalChild"],
    "dog.py": ["Dog"],
    "props.py": ["Tray", "Trolley", "Vacuum", "Cash"],
    "town.py": ["School", "GroceryStore", "CarDealer", "PetShop", "Hospital", "House", "HouseRow", "StreetLight",
                "ParkSign", "TreeRow", "Crossing", "GroceryShelf", "DealerDesk", "PetCages", "MainRoadLinesSouth",
                "MainRoadLinesNorth", "EastRoadLines"],
    "park.py": ["CarouselBase", "CarouselCanopy", "CarouselHorse"],
    "cars.py": ["CarWheel"] + [n + part for n in ("Hatchback", "Compact", "Wagon", "Minivan", "Bus")
                               for part in ("", "Trim", "Parked", "Frame")],
    "house.py": ["KitchenIsland", "Fridge", "DiningTable", "Sofa", "Television", "Rug",
                 "KidBed", "MotherBed", "Wardrobe", "Basin", "ToothCup", "Bath", "Towel", "HouseTrim", "Gables",
                 "PorchCanopy", "StairRail", "DoorFrame", "Door"],
}

# The models on the one humanoid skeleton: the same joints, named and nested alike.
HUMANOIDS = ["HumanoidClips"] + SCRIPTS["avatars.py"] + SCRIPTS["cast.py"]


def blender():
    found = shutil.which("blender")
    if not found:
        sys.exit("blender is not installed: ./scripts/art installs it (Debian packages blender and python3-numpy)")
    return found


def blender_env():
    """Blender's embedded Python finds its standard library through the first python3 on PATH:
    another interpreter there (pyenv, a virtualenv) would hide Debian's numpy, so such folders
    are left out. A fixed hash seed keeps any set's order the same from run to run."""
    system = os.path.realpath("/usr/bin/python3")
    keep = []
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        python = os.path.join(folder, "python3")
        if os.path.exists(python) and os.path.realpath(python) != system:
            continue
        keep.append(folder)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("PYTHON", "PYENV", "VIRTUAL_ENV"))}
    env.update(PATH=os.pathsep.join(keep), PYTHONHASHSEED="0", PYTHONDONTWRITEBYTECODE="1")
    return env


def run(script, out, only):
    cmd = [blender(), "-b", "--factory-startup", "--threads", "1", "--python-exit-code", "1", "-P", os.path.join(HERE, script),
           "--", "--out", out]
    for name in only:
        cmd += ["--only", name]
    done = subprocess.run(cmd, capture_output=True, text=True, env=blender_env())
    return script, done


def build(out, only=(), jobs=2):
    """Writes the models into out; returns the names written. Exits naming the script that failed.
    The scripts write into a scratch folder first: a failed run leaves out as it was."""
    os.makedirs(out, exist_ok=True)
    todo = [(s, [n for n in names if n in only]) for s, names in SCRIPTS.items()
            if not only or any(n in only for n in names)]
    scratch = tempfile.mkdtemp(prefix=".art-", dir=out)
    try:
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            results = list(pool.map(lambda job: run(job[0], scratch, job[1]), todo))
        failed = [(s, d) for s, d in results if d.returncode != 0]
        for script, done in failed:
            sys.stderr.write("tools/art/%s failed (exit %d):\n%s%s\n" % (script, done.returncode,
                                                                         done.stdout[-4000:], done.stderr[-4000:]))
        if failed:
            sys.exit("nothing in %s was changed" % out)
        written = [n for s, names in todo for n in (names or SCRIPTS[s])]
        missing = [n for n in written if not os.path.isfile(os.path.join(scratch, n + ".glb"))]
        if missing:
            sys.exit("these models were not written: %s; nothing in %s was changed" % (", ".join(missing), out))
        for name in written:
            os.replace(os.path.join(scratch, name + ".glb"), os.path.join(out, name + ".glb"))
        return written
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=MODELS, metavar="DIR", help="the folder to write into (default: content/models/)")
    parser.add_argument("--only", action="append", default=[], metavar="NAME", help="only this model (repeatable)")
    parser.add_argument("--jobs", type=int, default=2, help="scripts run at once (default 2)")
    args = parser.parse_args()
    known = {n for names in SCRIPTS.values() for n in names}
    unknown = [n for n in args.only if n not in known]
    if unknown:
        sys.exit("no script writes %s; the models are: %s" % (", ".join(unknown), ", ".join(sorted(known))))
    for name in build(os.path.abspath(args.out), args.only, args.jobs):
        print("wrote", os.path.relpath(os.path.join(os.path.abspath(args.out), name + ".glb")))


if __name__ == "__main__":
    main()
