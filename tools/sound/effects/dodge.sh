# A dodge: air moved by a blow that hits nothing, a whoosh that rises and falls.
sox -n "$1" synth 0.38 pinknoise gain -12 bandpass 900 1.2q fade q 0.17 0.38 0.2 tremolo 9 25
