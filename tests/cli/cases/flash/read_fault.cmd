#tvasim --fault FLASH_GET_ATTR=status:1 --trace
# A request named in a fault fails with that status; the command says so.
tvcli flash --query 1
