# A critical hit: a sharp crack, a heavy low blow and a bright ring that echoes.
sox -n crack.wav synth 0.05 whitenoise gain -12 highpass 3000 fade q 0.001 0.05 0.04 gain -n -4
sox -n blow.wav synth 0.35 sine 150:45 synth 0.35 brownnoise mix gain -12 lowpass 1200 fade q 0.002 0.35 0.3 gain -n 0
sox -n ring.wav synth 0.6 triangle 1568 sine 2349 remix - gain -12 fade q 0.002 0.6 0.55 echo 0.8 0.7 90 0.35 gain -n -9
sox -m crack.wav blow.wav ring.wav "$1"
