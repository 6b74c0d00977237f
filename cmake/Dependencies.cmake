# The libraries the engine is built on, all from Debian 12's packages
# (scripts/debian-packages.txt). Each engine folder links only what it needs.
find_package(Threads REQUIRED)
