"""Writes the build's data resource "StoreData" (content/resources/StoreData.json): the alias
of the key the build is signed with. A signed build runs this with its alias
(`store_data.py ALIAS`, or HEARTHDAY_KEYSTORE_ALIAS); the desktop and development builds are
signed with no release key and keep "development", which starts no plugin. The committed file
(and build.py, which rewrites it) has "development"."""
import os
import sys

from scene_kit import CONTENT, write_json

DEVELOPMENT_ALIAS = "development"


def write(content_dir=CONTENT, alias=DEVELOPMENT_ALIAS):
    write_json(os.path.join(content_dir, "resources", "StoreData.json"), __file__, {"keystoreAlias": alias})


if __name__ == "__main__":
    write(alias=sys.argv[1] if len(sys.argv) > 1 else os.environ.get("HEARTHDAY_KEYSTORE_ALIAS", DEVELOPMENT_ALIAS))
