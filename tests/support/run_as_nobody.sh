#!/bin/sh
# Runs a test program as the user nobody, in a home folder of its own: the
# rights of files and folders stop an ordinary user, never root. Skipped
# (exit 77) when the suite does not run as root (its own run is then an
# ordinary user's already) or when nobody cannot reach the program.
#
# Usage: run_as_nobody.sh SETPRIV PROGRAM [ARGUMENT...]
setpriv=$1
shift
if [ "$(id -u)" != 0 ]; then
    echo "not run as root: the suite itself runs as an ordinary user"
    exit 77
fi
as_nobody() { "$setpriv" --reuid=nobody --regid=nogroup --clear-groups "$@"; }
if ! as_nobody test -x "$1"; then
    echo "the user nobody cannot reach $1: a folder on its way is closed to other users"
    exit 77
fi
# Its home, runtime and temporary folder, in /tmp whatever the caller's
# TMPDIR is (a folder of root's may be closed to other users).
home=$(mktemp -d /tmp/as-nobody.XXXXXX) || exit 1
trap 'rm -rf "$home"' EXIT
chown nobody:nogroup "$home" && chmod 700 "$home" || exit 1
HOME=$home XDG_RUNTIME_DIR=$home TMPDIR=$home as_nobody "$@"
