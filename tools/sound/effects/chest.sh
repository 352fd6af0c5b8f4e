# A chest opens: the lid's creak and knock, then a glitter of what lies inside.
sox -n creak.wav synth 0.3 sawtooth 180:260 gain -12 tremolo 38 80 lowpass 1400 fade q 0.05 0.3 0.08 gain -n -6
sox -n knock.wav synth 0.12 sine 120:70 synth 0.12 brownnoise mix gain -12 fade q 0.001 0.12 0.1 pad 0.3 gain -n 0
sox -n glitter.wav synth 0.7 sine 1760:2640 sine 2217:3520 remix - gain -12 fade q 0.05 0.7 0.5 tremolo 14 40 pad 0.38 gain -n -8
sox -m creak.wav knock.wav glitter.wav "$1"
