"""Writes the build's data resource "StoreData" (content/resources/StoreData.json): the alias
of the key the build is signed with. A signed build runs this with its alias
(`store_data.py ALIAS`, or HEARTHDAY_KEYSTORE_ALIAS); the desktop and development builds are
signed with no release key and keep "development", which starts no plugin."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
DEVELOPMENT_ALIAS = "development"


def write_store_data(path, alias):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"keystoreAlias": alias}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    alias = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("HEARTHDAY_KEYSTORE_ALIAS", DEVELOPMENT_ALIAS)
    write_store_data(os.path.join(ROOT, "resources", "StoreData.json"), alias)
