library(testthat)
library(waldci)

test_check("waldci")
