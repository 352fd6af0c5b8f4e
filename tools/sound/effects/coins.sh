# Coins: a few bright pings falling on each other.
sox -n a.wav synth 0.35 sine 2637 sine 3951 remix - gain -6 fade l 0 0.35 0.33
sox -n b.wav synth 0.35 sine 3136 sine 4699 remix - gain -6 fade l 0 0.35 0.33 pad 0.07
sox -n c.wav synth 0.4 sine 2794 sine 4186 remix - gain -6 fade l 0 0.4 0.38 pad 0.15
sox -m a.wav b.wav c.wav "$1"
