// A test names the fields of its own pages; they are no field of a form class.
TEST(CFIXTURE_1, Fills) {
    EXPECT_EQ(getXField(994000003, 1), "Anna");
}
