#!/usr/bin/env bash
# Draws the title-strip button pictures, the settings dialog's pictures and the program icon with
# ImageMagick. The button pictures are opaque 24-bit images whose bottom-left pixel holds the key colour
# (magenta) that the window leaves out when it draws them; they are drawn without antialiasing so no
# blended edge keeps a trace of the key colour. The dialog's glossy pictures are antialiased instead:
# their key colour is the colour of the panel they lie on, so a blended edge blends into that panel.
# Run it again after changing a drawing and commit the PNG files (the same drawing gives the same bytes).
set -euo pipefail
cd "$(dirname "$0")"
command -v convert >/dev/null || { echo "make-pictures: ImageMagick (convert) is needed" >&2; exit 1; }

KEY='#FF00FF'
INK='#3C4A5C'
RGB=(-define png:color-type=2 -define png:bit-depth=8 -define png:exclude-chunks=date,time)

# Settings: a gear, 256 x 256.
teeth=()
for angle in 0 45 90 135 180 225 270 315; do
  teeth+=(-draw "translate 128,128 rotate $angle rectangle -20,-118 20,-70")
done
convert -size 256x256 "xc:$KEY" +antialias -fill "$INK" "${teeth[@]}" \
  -draw "circle 128,128 128,42" -fill "$KEY" -draw "circle 128,128 128,92" \
  "${RGB[@]}" PNG24:settings.png

# Minimise: a bar near the bottom, 128 x 128.
convert -size 128x128 "xc:$KEY" +antialias -fill "$INK" -draw "rectangle 26,82 102,100" \
  "${RGB[@]}" PNG24:minimise.png

# Close: a cross, 220 x 220.
convert -size 220x220 "xc:$KEY" +antialias -stroke '#B03030' -strokewidth 26 \
  -draw "line 52,52 168,168" -draw "line 168,52 52,168" \
  "${RGB[@]}" PNG24:close.png

# The settings dialog's pictures.

# A glossy fill for a rectangle from row TOP, HEIGHT rows high: light to lighter in the upper half, the
# base colour from the middle down to a little darker. Colours as #RRGGBB: upper top, upper bottom,
# base, lower bottom. Prints the -fx expression that colours each pixel by its row.
gloss() {
  local top=$1 height=$2 stops=()
  shift 2
  for c in "$@"; do
    stops+=("channel($((16#${c:1:2})),$((16#${c:3:2})),$((16#${c:5:2})),0,0)/255")
  done
  echo "tt=(j+0.5-$top)/$height; ka=${stops[0]}; kb=${stops[1]}; kc=${stops[2]}; kd=${stops[3]};" \
    "tt<0.49 ? ka+(kb-ka)*tt/0.49 : (tt<0.5 ? kb+(kc-kb)*(tt-0.49)/0.01 : kc+(kd-kc)*(tt-0.5)/0.5)"
}

# Highlight bar: a glossy green bar with a darker frame and rounded corners, 159 x 38, on the navigation
# column's colour (its key colour).
convert -size 159x38 'xc:#B8DA78' -fill '#427E2B' -draw "roundrectangle 0,0 158,37 3,3" \
  \( -size 159x38 xc:black -fx "$(gloss 0 38 '#99FF72' '#6ED348' '#5CB03C' '#509934')" \) \
  \( -size 159x38 xc:black -fill white -draw "roundrectangle 1,1 157,36 2,2" \) -composite \
  "${RGB[@]}" PNG24:sethighlight.png

# Close button: a glossy red rounded square with a white power symbol (a ring open at the top and a bar
# through the opening, round ends), 220 x 220, on the title strip's colour (its key colour).
power=(-draw "translate 109.5,114.5 circle 0,0 50,0"
  -stroke none -fill black -draw "translate 109.5,114.5 polygon 0,0 40,-69.28 -40,-69.28"
  -fill white -draw "translate 109.5,114.5 circle 25,-43.3 34,-43.3"
  -draw "translate 109.5,114.5 circle -25,-43.3 -16,-43.3"
  -fill none -stroke white -draw "translate 109.5,114.5 stroke-linecap round line 0,-65 0,-5")
convert -size 220x220 'xc:#F0FBFF' -fill '#951717' -draw "roundrectangle 10,10 209,209 30,30" \
  \( -size 220x220 xc:black -fx "$(gloss 10 200 '#FF7575' '#FA2626' '#D02020' '#B51C1C')" \) \
  \( -size 220x220 xc:black -fill white -draw "roundrectangle 11,11 208,208 29,29" \) -composite \
  \( -size 220x220 xc:white \) \
  \( -size 220x220 xc:black -fill none -stroke white -strokewidth 18 "${power[@]}" \) -composite \
  "${RGB[@]}" PNG24:setclose.png

# Browse button: a ruled page with a pencil across its lower right, 20 x 20, on the page's colour.
convert -size 20x20 'xc:#EBF7F2' +antialias -fill '#606060' -draw "rectangle 3,2 14,17" \
  -fill white -draw "rectangle 4,3 13,16" -fill '#606060' \
  -draw "rectangle 5,5 11,5" -draw "rectangle 5,8 11,8" -draw "rectangle 5,11 11,11" -draw "rectangle 5,14 11,14" \
  -antialias -fill none -stroke '#E0A020' -strokewidth 3 -draw "line 16.5,5.5 9,15" \
  -stroke '#303030' -strokewidth 1.5 -draw "line 9,15 7.5,17.5" \
  "${RGB[@]}" PNG24:setbrowse.png

# The reminder list's buttons, 16 x 16 on white, each in blue and in grey (disabled): setlist-0 to
# setlist-5 are a blue plus, a grey plus, a blue minus, a grey minus, a blue and a grey floppy disk.
list() {
  convert -size 16x16 xc:white +antialias "${@:2}" "${RGB[@]}" PNG24:"setlist-$1.png"
}
plus=(-draw "rectangle 7,3 8,12" -draw "rectangle 3,7 12,8")
minus=(-draw "rectangle 3,7 12,8")
# A floppy disk: the body, a white shutter at the top and a lighter label at the bottom (its colour next).
floppy=(-draw "rectangle 2,2 13,13" -fill white -draw "rectangle 5,2 10,5" -fill)
label=(-draw "rectangle 4,9 11,13")
list 0 -fill '#2050C0' "${plus[@]}"
list 1 -fill '#909090' "${plus[@]}"
list 2 -fill '#2050C0' "${minus[@]}"
list 3 -fill '#909090' "${minus[@]}"
list 4 -fill '#2050C0' "${floppy[@]}" '#729CFF' "${label[@]}"
list 5 -fill '#909090' "${floppy[@]}" '#F5F5F5' "${label[@]}"

# Program icon: a clock on a green rounded square, 64 x 64, with alpha.
convert -size 64x64 xc:none -fill '#BAF400' -stroke '#4A6A00' -strokewidth 3 \
  -draw "roundrectangle 2,2 61,61 12,12" -fill white -stroke "$INK" -strokewidth 3 \
  -draw "circle 32,32 32,12" -stroke "$INK" -strokewidth 4 \
  -draw "line 32,32 32,18" -draw "line 32,32 43,38" -define png:exclude-chunks=date,time PNG32:icon.png
