#tvasim --trace
# Nothing is sent to switch a function that is already where it should be.
tvcli vhba --enable 1/0
tvcli vhba --disable 1/0
tvcli vhba --disable 1/0
tvcli vhba --enable 1/0
tvcli vhba --query 1/0 | grep state
