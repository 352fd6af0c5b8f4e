# A level gained: a plucked arpeggio rising over an octave to a held, shining chord.
notes=(523.25 659.26 783.99 1046.5)
parts=()
for i in "${!notes[@]}"; do
  sox -n "note$i.wav" synth 1.2 pluck "${notes[$i]}" gain -6 fade q 0 1.2 0.8 pad "$(awk -v i="$i" 'BEGIN { print i * 0.11 }')"
  parts+=("note$i.wav")
done
sox -n shine.wav synth 0.9 sine 1046.5 sine 1568 remix - gain -6 fade q 0.2 0.9 0.6 pad 0.44 gain -n -8
sox -m "${parts[@]}" shine.wav "$1" gain -6 reverb 30
