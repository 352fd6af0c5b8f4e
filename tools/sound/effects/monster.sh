# The monster is hit: a blade's swish into a soft, fleshy thud. Each part is drawn with
# headroom (gain before the filters) and levelled on its own, then mixed.
sox -n swish.wav synth 0.09 pinknoise gain -12 highpass 2500 fade q 0.03 0.09 0.05 gain -n -6
sox -n thud.wav synth 0.22 sine 190:60 synth 0.22 brownnoise mix gain -12 lowpass 900 fade q 0.002 0.22 0.18 pad 0.05 gain -n 0
sox -m swish.wav thud.wav "$1"
