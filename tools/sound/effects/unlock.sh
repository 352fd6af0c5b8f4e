# A skill unlocked: a lock's two clicks, then a clear chime.
sox -n click.wav synth 0.03 square 2200 synth 0.03 whitenoise mix gain -12 highpass 1200 fade q 0.001 0.03 0.025 gain -n -3
sox click.wav click2.wav pad 0.09
sox -n chime.wav synth 0.9 triangle 880 sine 1318.5 remix - gain -12 fade q 0.005 0.9 0.8 pad 0.17 gain -n -4
sox -m click.wav click2.wav chime.wav "$1" gain -6 reverb 25
