# A button pressed: a short, soft wooden tick.
sox -n "$1" synth 0.06 sine 1100:700 synth 0.06 pinknoise mix gain -12 lowpass 3000 fade q 0.001 0.06 0.05
