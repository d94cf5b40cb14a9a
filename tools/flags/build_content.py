"""Entry point of tools/build-content: levels, lists and packs, then the maps
(pack maps follow the pack play order), then the flags that have no map part."""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map"))

import build_levels  # noqa: E402
import build_maps  # noqa: E402


def main():
    t = time.time()
    metas, _ = build_levels.main()
    print("levels: %d flags cut in %.0f s" % (len(metas), time.time() - t))
    info = build_maps.main()
    if info["world_empty"]:
        build_levels.mark_no_map(info["world_empty"])
    print("maps written; countries without a map part: %s" % (info["world_empty"] or "none"))
    weak = [m["code"] for m in metas if m["colors"] == 1]
    print("one-colour flags: %s" % (", ".join(weak) or "none"))


if __name__ == "__main__":
    main()
