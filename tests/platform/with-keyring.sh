#!/bin/sh
# with-keyring.sh PROGRAM [ARGS...]: runs PROGRAM inside a D-Bus session of its own with a
# gnome-keyring daemon serving the secret service, in a temporary home, so tests use the
# real keyring without reaching the user's. Everything ends with PROGRAM.
set -eu
for tool in dbus-run-session gnome-keyring-daemon; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "with-keyring.sh: $tool is not installed; scripts/install-deps installs it." >&2
    exit 1
  }
done

home=$(mktemp -d "${TMPDIR:-/tmp}/gloomward-keyring-XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
# The daemon's control socket lives here; a private folder keeps it from finding the user's.
export XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
unset GNOME_KEYRING_CONTROL
# Tells the tests they are inside, not about to write into a desktop's real keyring.
export GLOOMWARD_TEST_KEYRING=1

# Unlocking with a password read from standard input creates the "login" keyring, the default
# collection, and leaves it open; an empty password would create none.
dbus-run-session -- sh -c '
  printf "gloomward-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' with-keyring "$@"
