#tvasim --trace
# The requests behind a flash query: the scan's information request, then
# the attribute and flash requests of the command.
tvcli flash --query 1
