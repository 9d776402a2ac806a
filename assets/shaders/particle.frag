// Particles: the material's texture tinted by each particle's colour over its life.
void main() {
  gl_FragColor = texture2D(uTexture, vUV) * vColor;
}
