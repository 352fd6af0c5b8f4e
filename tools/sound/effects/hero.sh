# The hero is hit: a dull blow on armour, a low thump with a short metal ring.
sox -n thump.wav synth 0.28 square 95:55 gain -12 lowpass 500 fade q 0.003 0.28 0.24 gain -n 0
sox -n ring.wav synth 0.35 sine 730 sine 1190 remix - gain -6 fade q 0.001 0.35 0.33 gain -n -12
sox -m thump.wav ring.wav "$1"
