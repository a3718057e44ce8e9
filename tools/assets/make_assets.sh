#!/usr/bin/env bash
# Rebuilds every generated file under assets/ from pinned content packages.
#
# Needs (Debian 12): nodejs npm python3 librsvg2-bin imagemagick pngquant sox
#   libsox-fmt-all ffmpeg fonts-noto-core iso-codes wordnet-base
#   apt-get install nodejs npm python3 librsvg2-bin imagemagick pngquant sox libsox-fmt-all ffmpeg fonts-noto-core iso-codes wordnet-base
# The only thing it installs is the npm packages in package-lock.json (npm ci).
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
ASSETS="$ROOT/assets"
RES="$ASSETS/Resources"
BUILD="$HERE/build"
FONT_SRC=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf

missing=()
for tool in node npm python3 rsvg-convert pngquant sox ffmpeg ffprobe dpkg-query; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/bin/convert ] || missing+=("/usr/bin/convert (imagemagick)")
[ -f "$FONT_SRC" ] || missing+=("$FONT_SRC (fonts-noto-core)")
[ -f /usr/share/iso-codes/json/iso_3166-1.json ] || missing+=("iso_3166-1.json (iso-codes)")
[ -f /usr/share/wordnet/data.noun ] || missing+=("/usr/share/wordnet (wordnet-base)")
sox -h 2>/dev/null | grep -q 'AUDIO FILE FORMATS:.* vorbis' || missing+=("sox vorbis (libsox-fmt-all)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "make_assets: missing ${missing[*]}; see the package list at the top of this script" >&2
  exit 1
fi

export LC_ALL=C.UTF-8 TZ=UTC PYTHONDONTWRITEBYTECODE=1
cd "$HERE"
npm ci --no-audit --no-fund --loglevel=error

rm -rf "$BUILD"
mkdir -p "$BUILD" "$RES"
# only the folders and files this script owns
rm -rf "$RES/Atlas" "$RES/countImg" "$RES/UI" "$RES/Sounds" "$RES/HouseAds" "$RES/Fonts" \
  "$ASSETS/StreamingAssets/VideoPromo"
rm -f "$RES/jsonData.json" "$ASSETS/content/facts.json" "$RES/Atlas_Mapping.json" "$RES/audioOn.png" "$RES/audioOff.png" \
  "$RES/credits.txt" "$ASSETS/CREDITS.md"

# text in the art is set in the bundled font and nothing else
mkdir -p "$RES/Fonts" "$BUILD/cache"
cp "$FONT_SRC" "$RES/Fonts/NotoSans-Bold.ttf"
cat > "$BUILD/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir prefix="relative">../../../assets/Resources/Fonts</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE="$BUILD/fonts.conf" XDG_CACHE_HOME="$BUILD/cache"

python3 "$HERE/extract_sources.py" "$HERE/sources.json" "$BUILD"
python3 "$HERE/build_bank.py" "$RES" "$BUILD"
python3 "$HERE/pack_atlas.py" "$BUILD" "$RES"
python3 "$HERE/make_ui.py" "$RES" "$BUILD/ui"
python3 "$HERE/make_sounds.py" "$RES/Sounds" "$BUILD/sounds"
python3 "$HERE/make_promo.py" "$RES" "$BUILD" "$ASSETS/StreamingAssets/VideoPromo"
python3 "$HERE/make_credits.py" "$RES" "$ASSETS"
python3 "$HERE/build_bank.py" --check

kb() { du -sb "$@" | awk '{s += $1} END {printf "%.0f KB", s / 1024}'; }
echo "sizes: assets $(kb "$ASSETS"), sheets $(kb "$RES"/Atlas/*.png), sounds $(kb "$RES/Sounds")," \
  "video $(kb "$ASSETS/StreamingAssets/VideoPromo/promo-ES.mp4")" \
  "($(ffprobe -v error -show_entries format=duration -of csv=p=0 "$ASSETS/StreamingAssets/VideoPromo/promo-ES.mp4") s)"
