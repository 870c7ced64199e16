#!/usr/bin/env bash
# Publishes a built main program as an update: writes the update server's three
# resources into a folder that any static web server can serve.
#
#   tools/publish_update.sh [--program FILE] [--into FOLDER] VERSION
#
#   VERSION   the version text the updater records in settings.ini, e.g. v3.130301
#   --program the main program to publish (default: dist/Kelvorav3/Kelvorav3)
#   --into    the web server's root folder (default: dist/update-server)
#
# The folder then holds
#   update/settings.ini   the version text (no line break)
#   update/hash.txt       the 40 upper-case hexadecimal digits of the program's SHA-1 digest
#   update/Kelvorav3.exe  the program itself (the name the updater asks for on every platform)
#
# Serve it, for example, with
#   cd dist/update-server && python3 -m http.server 8080
# and point the programs at it in kelvora.ini beside them:
#   [Servers]
#   UpdateServer=http://127.0.0.1:8080
#
# Each file is written aside and renamed into place, the program first and the
# version text last, so a main program is offered the update only once the
# program and its digest are there.
set -euo pipefail

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
  exit 2
}

root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/dist/Kelvorav3/Kelvorav3"
folder="$root/dist/update-server"
version=""

while (($#)); do
  case "$1" in
    --program) (($# >= 2)) || usage; program=$2; shift 2 ;;
    --into) (($# >= 2)) || usage; folder=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "unknown option: $1" >&2; usage ;;
    *) [[ -z $version ]] || usage; version=$1; shift ;;
  esac
done

[[ -n $version ]] || { echo "the version text is missing" >&2; usage; }
if [[ $version == *$'\n'* || $version == *$'\r'* ]]; then
  echo "the version text must be one line" >&2
  exit 2
fi
[[ -f $program && -s $program ]] || { echo "no program to publish: $program" >&2; exit 1; }

target="$folder/update"
mkdir -p "$target"
scratch=$(mktemp -d "$target/.publish.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cp "$program" "$scratch/Kelvorav3.exe"
digest=$(sha1sum "$scratch/Kelvorav3.exe" | cut -d' ' -f1 | tr 'a-f' 'A-F')
[[ $digest =~ ^[0-9A-F]{40}$ ]] || { echo "no SHA-1 digest from sha1sum" >&2; exit 1; }
printf '%s' "$digest" >"$scratch/hash.txt"
printf '%s' "$version" >"$scratch/settings.ini"
chmod 644 "$scratch/Kelvorav3.exe" "$scratch/hash.txt" "$scratch/settings.ini"

for name in Kelvorav3.exe hash.txt settings.ini; do
  mv -f "$scratch/$name" "$target/$name"
done

echo "published $version ($digest) in $target"
