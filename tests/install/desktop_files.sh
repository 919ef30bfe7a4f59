#!/usr/bin/env bash
# The menu entry and the AppStream metainfo as installed must pass the desktop's own validators.
# Usage: desktop_files.sh <build dir>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
share="$work/root/usr/share"
desktop-file-validate "$share/applications/org.crumbfold.Crumbfold.desktop"
appstreamcli validate --no-net --explain "$share/metainfo/org.crumbfold.Crumbfold.metainfo.xml"
