#tvasim --fault FCPIM_PROFILE_ON=status:26 --fault FCPIM_PROFILE_OFF=errno:EIO
tvcli fcpim --profile_on 1/0
tvcli fcpim --profile_off 1/0
