#!/usr/bin/env python3
"""Fails when a test of a build folder has no timeout of its own: a test that
hangs must fail within minutes, with its name, not at CI's limit.

    python3 scripts/lib/check-timeouts.py BUILD_FOLDER

The limits are set in cmake/TestTimeouts.cmake.
"""

import json
import subprocess
import sys


def main():
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=sys.argv[1], check=True, capture_output=True,
                             text=True).stdout
    untimed = [test["name"] for test in json.loads(listing)["tests"]
               if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0 for p in test.get("properties", []))]
    for name in untimed:
        print(f"test without a timeout: {name}", file=sys.stderr)
    return 1 if untimed else 0


if __name__ == "__main__":
    sys.exit(main())
