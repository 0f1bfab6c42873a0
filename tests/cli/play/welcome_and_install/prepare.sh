#!/usr/bin/env bash
# prepare.sh: the master file Quick Install takes.
cp "$1/Master Files/HARBOUR.ZLV" "$1/Master Files/QuickInstall.ZLV"
