#!/bin/sh
# Runs a command under an X server of its own (the window tests' Xvfb), for WebKitGTK's
# MiniBrowser, which draws into an X display even when no one looks; HOME and XDG's folders are
# a scratch folder's. The command's status is this script's (77 for a skip included).
# Usage: xvfb_run.sh COMMAND [ARGUMENT...]
set -eu
XVFB_SCREEN=1920x1200x24
. "$(dirname "$0")/../window/xvfb_session.sh"
status=0
"$@" || status=$?
exit "$status"
