# How long a test may run before ctest ends it and names it, so that a hang
# fails within minutes, with the test's name, instead of at CI's limit. Every
# test of the test command has one of these (scripts/lib/check-timeouts.py).
# The rules, the windows on the offscreen platform, the checks of the sources:
# each takes seconds at most.
set(SONVARRO_TEST_TIMEOUT 60)
# A test that converts real media with evc.exe, or runs programs under Wine.
set(SONVARRO_MEDIA_TEST_TIMEOUT 180)
# A script of many conversions under Wine.
set(SONVARRO_SCRIPT_TEST_TIMEOUT 300)
