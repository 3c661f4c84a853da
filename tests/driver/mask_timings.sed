# SPDX-License-Identifier: BSL-1.0

# The timing mask of the driver's transcript, the one rule that the
# transcript check, the program scripts and the C++ tests apply (with
# sed -E -f). The stress test's figures change from run to run, so a line
# that ends in "Time: <integer> ms." ends in "Time: N ms." instead. The sign
# is part of the integer: the tests that run the stress test on a scripted
# clock are what catch a negative figure.
s/Time: -?[0-9]+ ms\.$/Time: N ms./
