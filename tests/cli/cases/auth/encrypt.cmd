#tvasim --trace
# An enciphered secret goes out as given, each piece counting its trailing
# digits; more than 256 pieces, or a piece beyond 32 bits, sends nothing.
tvcli auth --encrypt 1/0 $(seq -s, 1 257)
tvcli auth --encrypt 1/0 12,4294967296
tvcli auth --encrypt 1/0 12,x34,56
tvcli auth --encrypt 1/0 $(seq -s, 1 256),
tvcli auth --encrypt 1/0 4294967295,0000000000000000000012
