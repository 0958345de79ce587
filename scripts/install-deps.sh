#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (run as root). lld links faster than the
# default linker (the build uses it when present); clang with its sanitizer runtime builds the
# tests' sanitizer pass (scripts/test.sh). The window tests run on a test X server (xvfb) with
# a window manager (openbox); xprop (x11-utils) tells when it runs; some tests give their input
# through the display with xcb (libxcb1-dev) and its keyboard (libxcb-xtest0-dev). The save
# dialogs are also tested as the desktops' own: GTK's file dialog, which the toolkit shows on
# GNOME-like desktops (qt6-gtk-platformtheme), and the desktop portal's (its platform theme, the
# portal with its GTK backend, and dbus-run-session for a session bus of the test's own).
set -euo pipefail
packages="cmake g++ make lld clang libclang-rt-14-dev qt6-base-dev qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools libgl-dev srecord fonts-dejavu-extra"
packages="$packages xvfb openbox x11-utils libxcb1-dev libxcb-xtest0-dev qt6-gtk-platformtheme"
packages="$packages qt6-xdgdesktopportal-platformtheme xdg-desktop-portal xdg-desktop-portal-gtk dbus-daemon"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq $missing
fi
