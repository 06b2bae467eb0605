// The yardstick of varnel-startup: a program that starts and returns.
int main() { return 0; }
