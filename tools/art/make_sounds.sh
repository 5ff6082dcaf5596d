#!/bin/sh
# Writes the game's seven sounds into content/resources/Sounds/ (44.1 kHz, 16 bit, mono WAV).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/content/resources/Sounds"
command -v sox >/dev/null || apt-get install -y sox
mkdir -p "$out"

make() {  # name, then sox's effects after "synth"
    name=$1
    shift
    sox -q -n -r 44100 -b 16 -c 1 "$out/$name.wav" synth "$@"
    echo "$name.wav: $(soxi -D "$out/$name.wav") s"
}

# A rising plucked arpeggio: the level begins.
make start 0.9 pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.1 0.2 0.3 remix - fade 0 0.9 0.4 norm -4
# Two bright bell tones close together: a pair is gone.
make pair 0.35 sine E6 sine B6 delay 0 0.05 remix - fade 0.005 0.35 0.3 norm -5
# A major chord rolled upwards and left to ring: the level is done.
make final 1.4 pluck C5 pluck E5 pluck G5 pluck C6 pluck E6 delay 0 0.12 0.24 0.36 0.5 remix - \
    reverb 30 fade 0 1.4 0.8 norm -3
# A soft glide upwards with a shimmer: here is a hint.
make hint 0.45 sine 900:1800 sine 1350:2700 remix - tremolo 18 40 fade 0.02 0.45 0.25 norm -7
# A quick run of plucks down and up again, like tiles being mixed.
make reshuffle 0.7 pluck G5 pluck E5 pluck C5 pluck A4 pluck C5 pluck E5 pluck G5 \
    delay 0 0.06 0.12 0.18 0.24 0.30 0.36 remix - fade 0 0.7 0.3 norm -5
# A short soft tick: a button press.
make click 0.1 pluck A5 fade 0 0.1 0.08 norm -8
# A soft low falling double tone: those two tiles make no pair.
make no 0.22 sine 330:220 sine 262:175 remix - fade 0.005 0.22 0.15 norm -10
